// The main window on the simulated Windows, driven through its own controls
// as a user drives it: start-up, the folders, the preview, the hover hint,
// "Valider", the display style, the menu and the About box, also with lists
// of 100,000 folders or pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/random_pick.h"
#include "platform/sim/machine.h"
#include "settings/settings.h"
#include "settings/startup.h"
#include "shell/Unit1.h"
#include "shell/Unit3.h"
#include "shell/program.h"
#include "tests/support/link_files.h"
#include "tests/support/started_program.h"
#include "tests/support/test_host.h"
#include "vcl/application.h"
#include "vcl/hints.h"
#include "vcl/registration.h"

namespace {

using namespace platform;
using testing_support::LinkEmptyFiles;
using testing_support::TestHost;
using testing_support::TestPicture;
using Strings = std::vector<std::string>;

constexpr char kProgramKey[] = "Software\\Velmora";
constexpr char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr char kDesktopKey[] = "Control Panel\\Desktop";
// In milliseconds, the unit of the simulated clock and of the timer's interval.
constexpr uint64_t kMinute = 60000;
// The height of a list row in pixels, from which the tests work out where to point. Row 2 covers y
// = 26 to 38, and ClickItem(2) clicks at 2 * 13 + 3 = 29.
constexpr int kItemHeight = 13;

// Start-up reads the registry and scans the folders, so a test arranges both first and calls
// StartProgram after that. form_, application_, machine_, user_ and the other names not declared
// here are inherited from StartedProgram. The helpers that read controls go through form_, which
// must be set before they are called.
class MainWindow : public testing_support::StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        // The generator is shared by the whole process. Starting it afresh keeps one test's draws
        // from changing the next one's, and lets a test compare its seed with that of a new
        // RandomPick.
        engine::ProgramRandom() = engine::RandomPick{};
        photos_ = host_->NewFolder("Photos");
        host_->WriteFile(photos_ + "\\a.bmp", TestPicture("picture-24.bmp"));
        host_->WriteFile(photos_ + "\\b.jpg", TestPicture("colour.jpg"));
        host_->WriteFile(photos_ + "\\c.jpeg", TestPicture("grey.jpg"));
        // The file that must stay out of the list; PhotoPictures names the other three.
        host_->WriteFile(photos_ + "\\notes.txt", "not a picture");
        // With no list saved, the program starts on the folder this value names, so a test that
        // saves nothing finds the three pictures.
        hive_.SetString(kShellFolders, "My Pictures", photos_);
    }

    Strings Folders() {
        Strings items;
        for (int i = 0; i < form_->ComboBox1->Count(); ++i) items.push_back(form_->ComboBox1->Item(i));
        return items;
    }
    Strings Pictures() {
        Strings items;
        for (int i = 0; i < form_->ListBox1->Count(); ++i) items.push_back(form_->ListBox1->Item(i));
        return items;
    }
    // What a scan of a folder filled like photos_ should list, in the order the scan gives: a, b,
    // c.
    Strings PhotoPictures(const std::string& folder) {
        return {folder + "\\a.bmp", folder + "\\b.jpg", folder + "\\c.jpeg"};
    }
    Strings Boxes() {
        Strings texts;
        for (const auto& box : boxes_.MessageBoxes()) texts.push_back(box.text);
        return texts;
    }
    // A saved value as text, or nullopt when it is missing. A DWORD becomes its decimal digits, so
    // 40 reads "40"; a string is cut at its first NUL, because the hive keeps the terminator among
    // the bytes.
    std::optional<std::string> Saved(const char* name) {
        auto v = hive_.Value(kProgramKey, name);
        if (!v) return std::nullopt;
        if (v->type == kRegDword) return std::to_string(*reinterpret_cast<const uint32_t*>(v->bytes.data()));
        return v->bytes.substr(0, v->bytes.find('\0'));
    }
    // Writes both values, since start-up reports an error when "liste" is there and "duree" isn't.
    // Every folder in `liste` has to be followed by "\r\n", the last one too, as the program saves
    // it.
    void Save(const std::string& liste, uint32_t duree) {
        hive_.SetString(kProgramKey, "liste", liste);
        hive_.SetDword(kProgramKey, "duree", duree);
    }
    // A click on the list's item, as the user's mouse gives it.
    void ClickItem(int index) { user_.Click(form_->ListBox1->Handle(), {10, index * kItemHeight + 3}); }
    bool Shown(vcl::TWinControl* control) { return windows_.IsWindowVisible(control->Handle()); }
    // The preview's picture: the graphic object it holds now.
    const vcl::TGraphic* Preview() { return form_->Image2->Picture().Graphic(); }

    sim::Hive& hive_ = machine_.hive();
    std::string photos_;
};

// --- start-up --------------------------------------------------------------------

TEST_F(MainWindow, AFirstStartShowsMyPicturesListedAndChangesNothing) {
    // The idle callback can come more than once, and the checks are for the first time only. The
    // flag is also checked after the run: without that, a program that never became idle would
    // pass with none of the expectations tried.
    bool ran = false;
    user_.OnIdle([&] {
        if (ran) return;
        ran = true;
        shell::TForm1& form = *shell::Form1;
        EXPECT_EQ(vcl::Application()->MainForm(), &form);
        EXPECT_EQ(windows_.GetWindowText(vcl::Application()->Handle()), "Velmora");
        EXPECT_TRUE(readBack_.CommonControlsInitialised());
        const uintptr_t icon = readBack_.Find(vcl::Application()->Handle())->icons[kIconBig];
        EXPECT_NE(icon, 0u) << "the program's icon";
        EXPECT_EQ(readBack_.Find(form.Handle())->icons[kIconBig], icon);
        EXPECT_TRUE(windows_.IsWindowVisible(form.Handle()));
        EXPECT_FALSE(windows_.IsWindowVisible(shell::Form3->Handle()));
        EXPECT_EQ(form.ComboBox1->ItemIndex(), 0);
        // RunProgram makes the form itself, so form_ is set by hand here for Folders and Pictures
        // to read.
        form_ = &form;
        EXPECT_EQ(Folders(), Strings{photos_});
        EXPECT_EQ(Pictures(), PhotoPictures(photos_));
        EXPECT_EQ(form.SpinEdit1->Value(), 15);
        EXPECT_FALSE(form.CheckBox4->Checked());
        EXPECT_TRUE(form.CheckBox3->Checked());
        EXPECT_TRUE(form.RadioButton3->Checked());
        EXPECT_FALSE(form.Timer1->Enabled());
        EXPECT_EQ(shell_.ComInitialisations(), 1) << "COM, for the folder browser";
        // Ends the program from inside its own loop; RunProgram returns only after this.
        form.Fermer1Click(&form);
    });
    EXPECT_EQ(shell::RunProgram(host_->platform(), kSwShowNormal), 0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(shell_.ComInitialisations(), 0) << "COM undone at the end";
    EXPECT_TRUE(records_.desktop().WallpaperCalls().empty());
    EXPECT_TRUE(boxes_.MessageBoxes().empty());
    EXPECT_FALSE(hive_.KeyExists(kProgramKey)) << "nothing is saved at the end";
    EXPECT_TRUE(hive_.ValueNames(settings::kRunKey).empty());
    // Each registry key the program opened has been closed by the time it ends.
    EXPECT_EQ(hive_.OpenHandles(), 0u);
}

TEST_F(MainWindow, AFolderAddedAndNotSavedIsGoneAtTheNextStart) {
    Save(photos_ + "\r\n", 20);
    StartProgram();
    browsers_.OnBrowseForFolder([](const sim::FolderBrowserCall&) { return std::string("C:\\"); });
    user_.Click(form_->Button1->Handle(), {5, 5});
    EXPECT_EQ(Folders(), (Strings{photos_, "C:\\"}));
    form_->Fermer1Click(form_);
    // The first run's application goes before the second is made. The hive belongs to the machine
    // and stays, so the second start sees just what was saved, and the 20 minutes, unlike the
    // usual 15, show that it was read.
    application_.reset();
    StartProgram();
    EXPECT_EQ(Folders(), Strings{photos_});
    EXPECT_EQ(form_->SpinEdit1->Value(), 20);
}

// An error in the creation handler: the standard box, the rest of the
// handler skipped, and the window made and shown all the same.
struct FailureRow {
    // Names the row in failure messages and ends the test's name, where GoogleTest accepts only
    // letters, digits and underscores.
    const char* what;
    // Called after the Run entry is set and before the program starts.
    std::function<void(sim::Hive&, const std::string& photos)> arrange;
    const char* box;
    // The folders already in the box when the error came.
    Strings folders;
    // The spin box's value after the error: 15, as the design has it, where "duree" wasn't taken
    // over.
    int minutes;
    // Whether the error came late enough for CheckBox4 to be ticked.
    bool startUpBox;
};

// GoogleTest finds this overload by the type's namespace and prints the row's name; otherwise it
// would dump the struct's bytes.
void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.what; }

class StartUpFailure : public MainWindow, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(StartUpFailure, IsShownAndTheRestOfFormCreateSkipped) {
    const FailureRow& row = GetParam();
    // An entry is present in each row, so a start that got past its error would rewrite it. The
    // last expectation finds "old" untouched.
    hive_.SetString(settings::kRunKey, "Velmora", "old");
    row.arrange(hive_, photos_);
    StartProgram();
    EXPECT_EQ(Boxes(), Strings{row.box});
    EXPECT_EQ(boxes_.MessageBoxes()[0].caption, "Velmora");
    EXPECT_EQ(boxes_.MessageBoxes()[0].flags, kMbOk | kMbIconError);
    EXPECT_EQ(Folders(), row.folders);
    // The first folder is selected, and its pictures scanned, after the steps that fail here, so
    // neither has happened.
    EXPECT_EQ(form_->ComboBox1->ItemIndex(), -1);
    EXPECT_EQ(form_->SpinEdit1->Value(), row.minutes);
    EXPECT_EQ(form_->CheckBox4->Checked(), row.startUpBox);
    EXPECT_TRUE(Pictures().empty());
    EXPECT_EQ(application_->MainForm(), form_);
    EXPECT_TRUE(application_->ShowMainForm) << "no hidden start";
    EXPECT_EQ(hive_.Value(settings::kRunKey, "Velmora")->bytes, std::string("old") + '\0');
}

INSTANTIATE_TEST_SUITE_P(Rows, StartUpFailure,
                         ::testing::Values(FailureRow{"liste",
                                                      [](sim::Hive& hive, const std::string&) {
                                                          // A number where text is expected. "liste" is read
                                                          // first, so no folder is added, and the good "duree"
                                                          // of 30 isn't reached: the spin box keeps 15.
                                                          hive.SetDword(kProgramKey, "liste", 7);
                                                          hive.SetDword(kProgramKey, "duree", 30);
                                                      },
                                                      "Type de données incorrect pour 'liste'",
                                                      {},
                                                      15,
                                                      false},
                                           FailureRow{"duree",
                                                      [](sim::Hive& hive, const std::string& photos) {
                                                          // "duree" is left out. The list has been read by
                                                          // then, so the folder is in the box while the
                                                          // minutes are still 15.
                                                          hive.SetString(kProgramKey, "liste", photos + "\r\n");
                                                      },
                                                      "Echec à l'obtention des données pour 'duree'",
                                                      {"C:\\Photos"},
                                                      15,
                                                      false},
                                           FailureRow{"rewrite",
                                                      [](sim::Hive& hive, const std::string& photos) {
                                                          hive.SetString(kProgramKey, "liste", photos + "\r\n");
                                                          hive.SetDword(kProgramKey, "duree", 30);
                                                          // Both values are good and only the rewriting of the
                                                          // entry is refused. It comes after the minutes are
                                                          // set and the box is ticked, hence 30 and true, but
                                                          // before a folder is selected.
                                                          hive.RefuseWritesOf(settings::kRunKey, "Velmora");
                                                      },
                                                      "Echec à la définition des données pour 'Velmora'",
                                                      {"C:\\Photos"},
                                                      30,
                                                      true}),
                         [](const ::testing::TestParamInfo<FailureRow>& row) { return std::string(row.param.what); });

TEST_F(MainWindow, TheStartUpEntryDecidesTheBoxAndTheHiddenStart) {
    // A path with a blank in it, which the entry must carry between quotes.
    machine_.SetModuleFileName("C:\\Program Files\\Velmora\\Velmora.exe");
    // Without the entry: shown, nothing written.
    StartProgram();
    EXPECT_FALSE(form_->CheckBox4->Checked());
    EXPECT_TRUE(application_->ShowMainForm);
    EXPECT_FALSE(hive_.Value(settings::kRunKey, "Velmora"));
    application_.reset();
    // With it: checked, rewritten with the running file's path, hidden.
    hive_.SetString(settings::kRunKey, "Velmora", "C:\\Old place\\Velmora.exe");
    StartProgram();
    // The old entry's path differs from the running file's, so the value checked next can only
    // come from this start.
    EXPECT_TRUE(form_->CheckBox4->Checked());
    EXPECT_EQ(hive_.Value(settings::kRunKey, "Velmora")->bytes,
              std::string("\"C:\\Program Files\\Velmora\\Velmora.exe\"") + '\0');
    EXPECT_TRUE(windows_.IsIconic(application_->Handle()));
    EXPECT_FALSE(application_->ShowMainForm);
    EXPECT_EQ(Pictures(), PhotoPictures(photos_)) << "the rest of start-up ran";
    EXPECT_FALSE(form_->Timer1->Enabled()) << "the rotation waits for Valider";
    EXPECT_EQ(hive_.OpenHandles(), 0u);
}

TEST_F(MainWindow, TheStartUpBoxWritesAndDeletesTheEntryAtOnce) {
    StartProgram();
    user_.Click(form_->CheckBox4->Handle(), {3, 3});
    EXPECT_EQ(hive_.Value(settings::kRunKey, "Velmora")->bytes, std::string("\"C:\\Velmora\\Velmora.exe\"") + '\0');
    user_.Click(form_->CheckBox4->Handle(), {3, 3});
    EXPECT_FALSE(hive_.Value(settings::kRunKey, "Velmora"));
    // Unchecking once another tool removed it: nothing, and no error.
    user_.Click(form_->CheckBox4->Handle(), {3, 3});
    // The click before this wrote the entry again. The whole key is now deleted, so the next click
    // unticks a box whose entry and key are both gone.
    hive_.SetString(settings::kRunKey, "Other", "x");
    hive_.DeleteKey(settings::kRunKey);
    user_.Click(form_->CheckBox4->Handle(), {3, 3});
    EXPECT_TRUE(boxes_.MessageBoxes().empty());
    EXPECT_EQ(hive_.ValueNames(settings::kRunKey), Strings{});
}

// Velmora kept in "C:\Łódź\Velmora", as under a Polish user's profile: the
// folder has no Windows-1252 form.
class ProgramFolder : public MainWindow {
protected:
    // The program file really exists on the simulated disk, so its short path can be looked up and
    // read back. The module name must be set before StartProgram, because start-up and the box
    // both build the entry from it.
    void SetUp() override {
        MainWindow::SetUp();
        host_->MakeFolder(L"C:\\\u0141\u00f3d\u017a\\Velmora");
        host_->WriteFile(program_, "the program");
        machine_.SetModuleFileName(program_);
    }
    // The value's raw bytes with their closing NUL, or "none". Expected entries therefore end in
    // '\0' too.
    std::string RunValue() {
        auto value = hive_.Value(settings::kRunKey, "Velmora");
        return value ? value->bytes : "none";
    }

    const std::wstring program_ = L"C:\\\u0141\u00f3d\u017a\\Velmora\\Velmora.exe";
};

// The entry names the program by its short path, which opens it, at the
// tick and at a start with the entry present.
TEST_F(ProgramFolder, TheEntryNamesTheProgramByItsShortPath) {
    platform::Files& files = machine_.files();
    const platform::AnsiText shortPath = files.ToAnsi(files.ShortPathName(program_));
    // Nothing was replaced in the conversion, so this text can be compared and opened as it is.
    ASSERT_TRUE(shortPath.exact);
    // The file's text comes back through the short path, which proves that the path leads to this
    // program and not just to something that looks like it.
    EXPECT_EQ(host_->ReadFile(shortPath.text), "the program");
    const std::string entry = "\"" + shortPath.text + "\"" + '\0';
    StartProgram();
    user_.Click(form_->CheckBox4->Handle(), {3, 3});
    EXPECT_EQ(RunValue(), entry);
    application_.reset();
    // The look-alike without accents, which names no folder here. The start must put the short
    // path in its place.
    hive_.SetString(settings::kRunKey, "Velmora", "\"C:\\Lodz\\Velmora\\Velmora.exe\"");
    StartProgram();
    EXPECT_TRUE(form_->CheckBox4->Checked());
    EXPECT_EQ(RunValue(), entry);
    EXPECT_FALSE(application_->ShowMainForm);
    EXPECT_TRUE(boxes_.MessageBoxes().empty());
}

// On a volume that keeps no short names no path opens it: the tick says so
// and leaves the box unticked with nothing written; a start with the entry
// present leaves it as it is (it started this program) and starts hidden.
TEST_F(ProgramFolder, WithoutAShortPathNoEntryNamesNothing) {
    machine_.KeepNoShortNames('C');
    StartProgram();
    user_.Click(form_->CheckBox4->Handle(), {3, 3});
    // The message can show the path only as the code page renders it, so the expected text is made
    // by the same conversion.
    EXPECT_EQ(Boxes(), Strings{"Velmora ne peut pas démarrer avec Windows : le chemin " +
                               machine_.files().ToAnsi(program_).text +
                               " contient des caractères que Velmora ne sait pas écrire."});
    EXPECT_FALSE(form_->CheckBox4->Checked());
    EXPECT_EQ(RunValue(), "none");
    application_.reset();
    const std::string entry = std::string("\"C:\\PROGRA~1\\Velmora.exe\"") + '\0';
    // SetString adds the NUL itself, so it gets the text without it, while `entry` keeps it for
    // comparing with RunValue.
    hive_.SetString(settings::kRunKey, "Velmora", entry.substr(0, entry.size() - 1));
    StartProgram();
    EXPECT_TRUE(form_->CheckBox4->Checked());
    EXPECT_EQ(RunValue(), entry);
    EXPECT_FALSE(application_->ShowMainForm) << "a hidden start";
    // The one box is the refusal of the tick above; the list of boxes isn't cleared between the
    // two starts.
    EXPECT_EQ(boxes_.MessageBoxes().size(), 1u) << "no box at the start";
}

// --- "+" and "-" -------------------------------------------------------------------

TEST_F(MainWindow, PlusAddsTheChosenFolderSelectsItAndRescans) {
    Save(photos_ + "\r\n", 15);
    StartProgram();
    const std::string more = host_->NewFolder("More");
    host_->WriteFile(more + "\\z.bmp", TestPicture("picture-8.bmp"));
    // The expectations in the callback count only if it is called, and this flag proves that it
    // was.
    bool checkedWhileOpen = false;
    browsers_.OnBrowseForFolder([&](const sim::FolderBrowserCall& call) -> std::optional<std::string> {
        EXPECT_EQ(call.owner, application_->Handle());
        EXPECT_EQ(call.title, "choisir un repertoire");
        EXPECT_EQ(call.flags, kBifReturnOnlyFsDirs);
        // The mode holds just while the browser is open: it keeps Windows from showing its own box
        // for, say, a drive without a disk. It is back to 0 once the click returns.
        EXPECT_EQ(shell_.ErrorMode(), kSemFailCriticalErrors);
        EXPECT_FALSE(windows_.IsWindowEnabled(form_->Handle()));
        checkedWhileOpen = true;
        return more;
    });
    form_->Show();
    user_.Click(form_->Button1->Handle(), {5, 5});
    EXPECT_TRUE(checkedWhileOpen);
    EXPECT_EQ(shell_.ErrorMode(), 0u);
    EXPECT_TRUE(windows_.IsWindowEnabled(form_->Handle()));
    EXPECT_EQ(Folders(), (Strings{photos_, more}));
    EXPECT_EQ(form_->ComboBox1->ItemIndex(), 1);
    // The scan follows the order of the folders, so the added folder's picture comes after the
    // three of the first.
    Strings expected = PhotoPictures(photos_);
    expected.push_back(more + "\\z.bmp");
    EXPECT_EQ(Pictures(), expected);
    EXPECT_EQ(Saved("liste"), photos_ + "\r\n") << "nothing is saved";
}

TEST_F(MainWindow, PlusCancelledChangesNothingAndAFolderAddedTwiceIsListedTwice) {
    Save(photos_ + "\r\n", 15);
    StartProgram();
    // A mark on row 1. A rescan refills the list and loses it, so finding it after Cancel shows
    // that none took place.
    user_.Click(form_->ListBox1->Handle(), {10, kItemHeight + 3});
    user_.Click(form_->Button1->Handle(), {5, 5});  // the browser answers Cancel
    EXPECT_EQ(Folders(), Strings{photos_});
    EXPECT_EQ(form_->ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(form_->ListBox1->ItemIndex(), 1) << "no rescan";

    browsers_.OnBrowseForFolder([&](const sim::FolderBrowserCall&) { return std::optional<std::string>(photos_); });
    user_.Click(form_->Button1->Handle(), {5, 5});
    EXPECT_EQ(Folders(), (Strings{photos_, photos_}));
    // A folder listed twice is scanned twice, and its pictures aren't merged: six rows for three
    // files.
    Strings twice = PhotoPictures(photos_);
    for (const auto& p : PhotoPictures(photos_)) twice.push_back(p);
    EXPECT_EQ(Pictures(), twice);
}

TEST_F(MainWindow, MinusRemovesTheCurrentFolderThenSavesAndRescans) {
    const std::string more = host_->NewFolder("More");
    host_->WriteFile(more + "\\z.bmp", TestPicture("picture-8.bmp"));
    Save(photos_ + "\r\n" + more + "\r\n", 15);
    StartProgram();
    // Changed but not confirmed with Valider, to show that "-" saves the interval along with the
    // list.
    form_->SpinEdit1->SetValue(40);
    // Entry 1 is the added folder; "-" works on whichever entry is current.
    user_.PickFromDropDown(form_->ComboBox1->Handle(), 1);
    user_.Click(form_->Button3->Handle(), {5, 5});
    EXPECT_EQ(Folders(), Strings{photos_});
    EXPECT_EQ(form_->ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(Saved("liste"), photos_ + "\r\n");
    EXPECT_EQ(Saved("duree"), "40");
    EXPECT_EQ(Pictures(), PhotoPictures(photos_));

    // No current entry: nothing deleted, but saved and rescanned all the same.
    form_->ComboBox1->SetItemIndex(-1);
    // The right results are already in place from the step before. Spoiling the saved list here
    // and emptying the list box next makes a new save and a new scan visible.
    hive_.SetString(kProgramKey, "liste", "stale");
    form_->ListBox1->Clear();
    user_.Click(form_->Button3->Handle(), {5, 5});
    EXPECT_EQ(Folders(), Strings{photos_});
    EXPECT_EQ(Saved("liste"), photos_ + "\r\n");
    EXPECT_EQ(Pictures(), PhotoPictures(photos_));

    // The last entry: the box and its text empty, an empty list saved, no pictures; the preview stays.
    ClickItem(0);
    // The preview is compared by the address of its graphic, so loading even the same picture
    // again would be noticed.
    const vcl::TGraphic* shown = Preview();
    ASSERT_NE(shown, nullptr);
    user_.Click(form_->Button3->Handle(), {5, 5});
    EXPECT_TRUE(Folders().empty());
    EXPECT_EQ(form_->ComboBox1->Text(), "");
    EXPECT_EQ(Saved("liste"), "");
    EXPECT_TRUE(Pictures().empty());
    EXPECT_EQ(Preview(), shown);
}

// Typing in the folder box completes to the first entry that begins with
// what was typed, in any case, and makes it current; Backspace leaves none current.
TEST_F(MainWindow, TypingInTheFolderBoxCompletesToAnEntry) {
    const std::string more = host_->NewFolder("More");
    Save(photos_ + "\r\n" + more + "\r\n", 15);
    StartProgram();
    user_.Click(form_->ComboBox1->Handle(), {20, 5});
    user_.PressKey(kVkEnd);
    user_.PressKey(kVkBack, 0);
    // Deleting a letter doesn't complete at once, or the "s" just removed would come straight
    // back.
    EXPECT_EQ(form_->ComboBox1->ItemIndex(), -1);
    EXPECT_EQ(form_->ComboBox1->Text(), "C:\\Photo");
    windows_.SetWindowText(form_->ComboBox1->Handle(), "");
    // "c:\" fits both folders, and the first wins. The text takes the entry's own capitals.
    user_.Type("c:\\");
    EXPECT_EQ(form_->ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(form_->ComboBox1->Text(), "C:\\Photos");
    // The completed part is selected, so the letter replaces "Photos": what has been typed is now
    // "c:\m", which only the second entry begins with.
    user_.Type("m");
    EXPECT_EQ(form_->ComboBox1->ItemIndex(), 1);
    EXPECT_EQ(form_->ComboBox1->Text(), "C:\\More");
    // This replaces the selected "ore", leaving "C:\Mx".
    user_.Type("x");
    EXPECT_EQ(form_->ComboBox1->Text(), "C:\\Mx") << "no entry begins so: the letter replaces the completion";
    EXPECT_EQ(Folders(), (Strings{photos_, more})) << "typing adds nothing";
    EXPECT_EQ(Saved("liste"), photos_ + "\r\n" + more + "\r\n");
}

// Tab goes through the controls that take the focus, panel by panel in
// their tab order; Shift+Tab goes back.
TEST_F(MainWindow, TabVisitsTheControlsInTabOrder) {
    StartProgram();
    // Presses Tab in whichever control has the focus and returns the name of the one that has it
    // afterwards. The keys held stay down until the message has been handled, since Shift is
    // looked at then, and are let go for the next call.
    auto pressTab = [&](uint32_t keys) {
        user_.SetKeysDown(keys);
        windows_.PostMessage(windows_.GetFocus(), kWmKeyDown, kVkTab, 0);
        application_->ProcessMessages();
        user_.SetKeysDown(0);
        vcl::TWinControl* focused = form_->FindControl(windows_.GetFocus());
        return focused ? focused->Name() : std::string("none");
    };
    windows_.SetFocus(form_->ComboBox1->Handle());
    Strings visited;
    // Nine steps make the full circle: eight other controls and then ComboBox1 again. Of the two
    // radio buttons only the checked one is a stop.
    for (int i = 0; i < 9; ++i) visited.push_back(pressTab(0));
    EXPECT_EQ(visited, (Strings{"Button1", "ListBox1", "Button3", "SpinEdit1", "CheckBox3", "Button2", "CheckBox4",
                                "RadioButton3", "ComboBox1"}));
    // The focus is on ComboBox1 once more, so one step back is the last stop of the circle.
    EXPECT_EQ(pressTab(kMkShift), "RadioButton3");
}

// --- the preview -------------------------------------------------------------------

TEST_F(MainWindow, ClickingOrMovingThroughTheListPreviewsEachPicture) {
    StartProgram();
    // The graphic's class tells which file was loaded: b.jpg and c.jpeg give a TJPEGImage, a.bmp a
    // TBitmap. The keys go from row 1 up to 0, then down twice to 2.
    ClickItem(1);
    ASSERT_NE(Preview(), nullptr);
    EXPECT_STREQ(Preview()->ClassName(), "TJPEGImage");
    EXPECT_EQ(form_->ListBox1->ItemIndex(), 1);
    user_.PressKey(kVkUp);
    EXPECT_STREQ(Preview()->ClassName(), "TBitmap");
    user_.PressKey(kVkDown);
    user_.PressKey(kVkDown);
    EXPECT_STREQ(Preview()->ClassName(), "TJPEGImage");
    EXPECT_EQ(form_->ListBox1->ItemIndex(), 2);
    EXPECT_TRUE(boxes_.MessageBoxes().empty());
}

TEST_F(MainWindow, APictureThatDoesntLoadMovesTheCaretUpSilently) {
    // The scan goes by the file's name, so both spoiled files are still listed and fail only when
    // they are previewed.
    host_->WriteFile(photos_ + "\\b.jpg", "no JPEG here");
    host_->WriteFile(photos_ + "\\a.bmp", "no bitmap either");
    StartProgram();
    // The one good picture first, so there is a preview that the failures must leave alone.
    ClickItem(2);
    const vcl::TGraphic* shown = Preview();
    ASSERT_NE(shown, nullptr);
    ClickItem(1);
    // Stepping up doesn't load the item it lands on. a.bmp is spoiled too, yet the caret stops
    // there and the preview is the same.
    EXPECT_EQ(form_->ListBox1->ItemIndex(), 0) << "the caret, not the highlight, steps up";
    EXPECT_EQ(Preview(), shown);
    ClickItem(0);
    EXPECT_EQ(form_->ListBox1->ItemIndex(), 0) << "nothing above the first item";
    EXPECT_EQ(Preview(), shown);
    EXPECT_TRUE(boxes_.MessageBoxes().empty());
}

TEST_F(MainWindow, APictureDeletedAfterTheScanShowsTheFileOpenError) {
    StartProgram();
    ClickItem(2);
    const vcl::TGraphic* shown = Preview();
    // Removed from the host's disk behind the program's back; the list still names it. Unlike a
    // file with bad contents, one that can't be opened brings a box and leaves the caret where it
    // was clicked.
    std::filesystem::remove(*machine_.HostPath(photos_ + "\\b.jpg"));
    ClickItem(1);
    EXPECT_EQ(Boxes(), Strings{"Impossible d'ouvrir le fichier C:\\Photos\\b.jpg."});
    EXPECT_EQ(Preview(), shown);
    EXPECT_EQ(form_->ListBox1->ItemIndex(), 1);
}

TEST_F(MainWindow, TheHoverHintFollowsTheItemUnderThePointer) {
    StartProgram();
    EXPECT_EQ(form_->ListBox1->Hint(), "");
    user_.MoveMouse(form_->ListBox1->Handle(), {20, kItemHeight + 5});
    EXPECT_EQ(form_->ListBox1->Hint(), photos_ + "\\b.jpg");
    // y = 130 is row 10, and the list has three.
    user_.MoveMouse(form_->ListBox1->Handle(), {20, 10 * kItemHeight});
    EXPECT_EQ(form_->ListBox1->Hint(), photos_ + "\\b.jpg") << "below the last item the hint keeps its text";
}

// The hint window shows a control's hint after the pointer rested 500 ms,
// hides it 2500 ms later, and shows no new one within the same control.
TEST_F(MainWindow, HintsShowAfterAPauseAndHideAfterAWhile) {
    StartProgram();
    // The simulated clock moves only when it is advanced, and due timers run within Advance, so
    // both sides of a limit can be checked to the millisecond.
    auto& clock = machine_.timers();
    // The hint's text, or "none". The window pointer is tested first because there may be no hint
    // window yet.
    auto hint = [&]() -> std::string {
        vcl::THintWindow* w = application_->Hints().Window();
        return w && w->Showing() ? w->Caption() : std::string("none");
    };
    user_.MoveMouse(form_->Button1->Handle(), {5, 5});
    clock.Advance(499);
    EXPECT_EQ(hint(), "none");
    clock.Advance(1);
    EXPECT_EQ(hint(), "Ajouter un repertoire");
    EXPECT_NE(windows_.GetForegroundWindow(), application_->Hints().Window()->Handle()) << "never activated";
    clock.Advance(2499);
    EXPECT_EQ(hint(), "Ajouter un repertoire");
    clock.Advance(1);
    EXPECT_EQ(hint(), "none");
    user_.MoveMouse(form_->Button1->Handle(), {6, 6});
    clock.Advance(5000);
    EXPECT_EQ(hint(), "none") << "not again within the same control";
    // Out to the desktop and back: it shows again.
    user_.SetCursorPos({2, 2});
    // Lets the application notice that the pointer has left before it comes back; otherwise the
    // return could pass for a move within the button.
    application_->ProcessMessages();
    user_.MoveMouse(form_->Button1->Handle(), {6, 6});
    clock.Advance(500);
    EXPECT_EQ(hint(), "Ajouter un repertoire");

    // The preview and the monitor picture around it, windowless both.
    user_.MoveMouse(form_->Panel1->Handle(), {15 + 20, 14 + 20});
    clock.Advance(500);
    EXPECT_EQ(hint(), "Cliquez sur l'image pour la mettre en fond d'ecran");
    // Left of the preview, which begins at x = 15, and below its end at y = 134. The two hints
    // differ in one word, "Cliquez" and "Cliquer", which tells whose hint is showing.
    user_.MoveMouse(form_->Panel1->Handle(), {10, 160});
    clock.Advance(500);
    EXPECT_EQ(hint(), "Cliquer sur l'image pour la mettre en fond d'ecran");

    // The list: the path of the item under the pointer when the hint appears.
    user_.MoveMouse(form_->ListBox1->Handle(), {20, 3});
    // A second move within the list before the pause is over: the hint must be that of row 2,
    // where the pointer rests, and not of row 0, where it came in.
    user_.MoveMouse(form_->ListBox1->Handle(), {20, 2 * kItemHeight + 3});
    clock.Advance(500);
    EXPECT_EQ(hint(), photos_ + "\\c.jpeg");

    // Controls whose hints are off show none.
    user_.MoveMouse(form_->Button2->Handle(), {5, 5});
    clock.Advance(3000);
    EXPECT_EQ(hint(), "none");
}

TEST_F(MainWindow, AClickOnThePreviewAppliesTheListsCurrentItem) {
    StartProgram();
    // The place of Image2 within Panel1 as the design gives it. The image has no window, so the
    // click goes to the panel at (25, 24).
    const Rect screenArea{15, 14, 15 + 186, 14 + 120};
    user_.Click(form_->Panel1->Handle(), {screenArea.left + 10, screenArea.top + 10});
    ASSERT_EQ(records_.desktop().WallpaperCalls().size(), 1u) << "nothing previewed yet: the first picture";
    // The picture is known by its bytes, whatever path the desktop was given.
    EXPECT_EQ(host_->ReadFile(records_.desktop().WallpaperCalls()[0].path), TestPicture("picture-24.bmp"));
    EXPECT_EQ(Preview(), nullptr) << "the preview isn't loaded by it";
}

// --- "Valider" and the rotation ---------------------------------------------------

TEST_F(MainWindow, ValiderSavesStartsTheRotationAndMinimises) {
    StartProgram();
    form_->Show();
    form_->SpinEdit1->SetValue(2);
    // Taken just before the click, so that the first change can be dated from it.
    const uint64_t start = machine_.timers().Now();
    user_.Click(form_->Button2->Handle(), {5, 5});
    EXPECT_EQ(Saved("liste"), photos_ + "\r\n");
    EXPECT_EQ(Saved("duree"), "2");
    EXPECT_TRUE(form_->Timer1->Enabled());
    EXPECT_EQ(form_->Timer1->Interval(), 2 * kMinute);
    EXPECT_TRUE(windows_.IsIconic(application_->Handle()));
    EXPECT_FALSE(Shown(form_)) << "the main window goes with the application";
    EXPECT_TRUE(records_.desktop().WallpaperCalls().empty()) << "nothing changes at once";

    // Valider again with the same value leaves the countdown alone.
    machine_.timers().Advance(kMinute);
    application_->Restore();
    user_.Click(form_->Button2->Handle(), {5, 5});
    machine_.timers().Advance(kMinute);
    // The change comes two minutes after the first Valider. Had the second one begun the countdown
    // anew, a minute would still be missing here.
    EXPECT_EQ(records_.desktop().WallpaperCalls().size(), 1u);
    EXPECT_EQ(machine_.timers().Now(), start + 2 * kMinute);
}

TEST_F(MainWindow, AnEmptyIntervalIsReadAsOneMinute) {
    StartProgram();
    // The text is emptied directly in the window, as a user who deletes the number leaves it.
    windows_.SetWindowText(form_->SpinEdit1->Handle(), "");
    user_.Click(form_->Button2->Handle(), {5, 5});
    EXPECT_EQ(Saved("duree"), "1");
    EXPECT_EQ(form_->Timer1->Interval(), kMinute);
}

// A tick that falls due while a tick's error box is open runs inside the
// box's loop: the rotation goes on behind the box. An error of its own opens
// no second box while the first waits for its answer.
TEST_F(MainWindow, TheRotationGoesOnBehindATicksErrorBox) {
    StartProgram();
    form_->CheckBox3->SetChecked(false);                               // in list order: a.bmp, b.jpg, c.jpeg
    std::filesystem::remove(*machine_.HostPath(photos_ + "\\b.jpg"));  // deleted since the scan
    std::vector<int> shownBehindTheBox;
    size_t appliedBehindTheBox = 0;
    boxes_.OnMessageBox([&](const hands::MessageBoxCall&) {
        // The handler is called for each box. Only the first one lets time pass; a later box is
        // answered at once.
        if (boxes_.MessageBoxes().size() > 1) return kIdOk;
        const size_t before = records_.desktop().WallpaperCalls().size();
        for (int i = 0; i < 4; ++i) {  // a day away, in short
            // The clock is moved from inside the open box, so the ticks run nested in the tick
            // that failed.
            machine_.timers().Advance(kMinute);
            shownBehindTheBox.push_back(form_->ListBox1->ItemIndex());
        }
        appliedBehindTheBox = records_.desktop().WallpaperCalls().size() - before;
        return kIdOk;
    });
    form_->SpinEdit1->SetValue(1);
    user_.Click(form_->Button2->Handle(), {5, 5});
    // The caret starts on row 0 and a tick moves it on before loading, so the first tick meets the
    // deleted b.jpg.
    machine_.timers().Advance(kMinute);  // b.jpg: the box
    EXPECT_EQ(Boxes(), Strings{"Impossible d'ouvrir le fichier " + photos_ + "\\b.jpg."});
    EXPECT_EQ(shownBehindTheBox, (std::vector<int>{2, 0, 1, 2})) << "c, a, b (no second box), c";
    // Four ticks ran behind the box and one of them was b.jpg again, which leaves three pictures
    // applied. The caret moved on to the failing row all the same.
    EXPECT_EQ(appliedBehindTheBox, 3u);
    machine_.timers().Advance(kMinute);  // a.bmp
    // The last tick behind the box ended on row 2, so the two after it take rows 0 and 1.
    machine_.timers().Advance(kMinute);  // b.jpg again: with no box open, it has its box
    EXPECT_EQ(boxes_.MessageBoxes().size(), 2u);
}

// On an empty list every tick fails. Behind the first box the ticks still
// draw from the generator, and they add no box, however long it waits.
TEST_F(MainWindow, TickErrorBoxesDontStack) {
    // An existing folder with nothing in it, so the start itself is free of errors and the picture
    // list is empty.
    hive_.SetString(kShellFolders, "My Pictures", host_->NewFolder("Empty"));
    StartProgram();
    // openBoxes goes up on entering the handler and down on leaving it, so a box opened by a tick
    // inside the wait would take `deepest` to 2.
    int openBoxes = 0, deepest = 0;
    boxes_.OnMessageBox([&](const hands::MessageBoxCall&) {
        deepest = std::max(deepest, ++openBoxes);
        machine_.timers().Advance(1440 * kMinute);  // a whole day of ticks falls due meanwhile
        --openBoxes;
        return kIdOk;
    });
    form_->SpinEdit1->SetValue(1);
    user_.Click(form_->Button2->Handle(), {5, 5});
    machine_.timers().Advance(kMinute);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(Boxes(), Strings{"Indice de liste hors limites (0)"});
    engine::RandomPick drawn;
    // One tick opened the box and 1,440 fell due during the wait, one a minute for a day: 1,441
    // draws. Pick(0) moves the seed as well, so the seeds agree only if none of those ticks was
    // skipped. Both generators start alike because SetUp resets the program's.
    for (int i = 0; i < 1441; ++i) drawn.Pick(0);
    EXPECT_EQ(engine::ProgramRandom().Seed(), drawn.Seed()) << "every tick drew, the box's too";
    machine_.timers().Advance(kMinute);
    EXPECT_EQ(boxes_.MessageBoxes().size(), 2u) << "after OK the next tick has its box";
}

// A folder whose name the ANSI calls can't carry is added by its short path,
// and its pictures listed; without one, the error box says so and nothing
// is added.
TEST_F(MainWindow, AFolderOfAnyNameIsAddedByItsShortPathOrRefused) {
    // The parent's name is plain ASCII; the two kanji of the last folder are what the code page
    // can't carry.
    const std::wstring tokyo = testing_support::Widen(host_->NewFolder("Voyages") + "\\") + L"\u6771\u4eac";
    host_->MakeFolder(tokyo);
    host_->WriteFile(tokyo + L"\\a.bmp", TestPicture("picture-24.bmp"));
    StartProgram();
    // The answer is given as wide text, since the ANSI form of the callback couldn't express this
    // folder.
    browsers_.OnBrowseForFolderUnicode(
        [&](const sim::FolderBrowserCall&) { return std::optional<std::wstring>(tokyo); });
    user_.Click(form_->Button1->Handle(), {5, 5});
    const std::string shortPath = machine_.files().ToAnsi(machine_.files().ShortPathName(tokyo)).text;
    EXPECT_EQ(Folders(), (Strings{photos_, shortPath}));
    // The pictures are listed under the short path, which keeps every path in the list usable by
    // the ANSI calls.
    EXPECT_EQ(Pictures().back(), shortPath + "\\a.bmp");

    // The same folder is chosen again, now with no short name to stand in for it. The message then
    // shows one question mark for each kanji.
    machine_.KeepNoShortNames('C');
    user_.Click(form_->Button1->Handle(), {5, 5});
    EXPECT_EQ(Boxes(), Strings{"Le nom du dossier C:\\Voyages\\?? contient des caractères que Velmora ne sait pas "
                               "lire."});
    EXPECT_EQ(Folders(), (Strings{photos_, shortPath})) << "nothing added";
}

// A saved folder that no ANSI call reaches is told at start-up, and the
// program starts with the others.
TEST_F(MainWindow, ASavedFolderOfNoUsableNameIsToldAndTheStartGoesOn) {
    machine_.KeepNoShortNames('C');
    // Written as wide text, because the ANSI call couldn't store the omega. The unusable folder
    // comes first, so finding photos_ shows that reading went on past it.
    host_->SetWideString(kProgramKey, "liste", L"C:\\\u03a9\r\n" + testing_support::Widen(photos_) + L"\r\n");
    hive_.SetDword(kProgramKey, "duree", 30);
    StartProgram();
    EXPECT_EQ(Boxes(), Strings{"Le nom du dossier C:\\? contient des caractères que Velmora ne sait pas lire."});
    EXPECT_EQ(Folders(), Strings{photos_});
    EXPECT_EQ(Pictures(), PhotoPictures(photos_));
    // "duree" is read after the list, so the 30 shows that the box didn't cut start-up short, as
    // the errors in StartUpFailure do.
    EXPECT_EQ(form_->SpinEdit1->Value(), 30);
}

TEST_F(MainWindow, ALogOffEndsTheProgramWithoutSavingAnything) {
    StartProgram();
    browsers_.OnBrowseForFolder([&](const sim::FolderBrowserCall&) { return std::optional<std::string>("C:\\"); });
    // Makes a change that hasn't been saved, so that there is something the log-off could have
    // written.
    user_.Click(form_->Button1->Handle(), {5, 5});
    EXPECT_NE(windows_.SendMessage(application_->Handle(), kWmQueryEndSession, 0, 0), 0) << "agrees to end";
    // A wParam of 1 means that the session really is ending; 0 would say that it was called off.
    windows_.SendMessage(application_->Handle(), kWmEndSession, 1, 0);
    EXPECT_TRUE(application_->Terminated());
    EXPECT_FALSE(hive_.KeyExists(kProgramKey));
}

// --- the display style -------------------------------------------------------------

TEST_F(MainWindow, TheRadioButtonsWriteTheStyleOnlyWhenTheyChange) {
    StartProgram();
    // The style as text without its closing NUL, or "none" when the value is missing.
    auto styleValue = [&] {
        auto v = hive_.Value(kDesktopKey, "WallpaperStyle");
        return v ? v->bytes.substr(0, v->bytes.find('\0')) : std::string("none");
    };
    // The key now holds a value of another name, so "none" speaks of WallpaperStyle alone.
    hive_.SetString(kDesktopKey, "Other", "x");
    user_.Click(form_->RadioButton3->Handle(), {3, 3});
    EXPECT_EQ(styleValue(), "none") << "already checked";
    user_.Click(form_->RadioButton1->Handle(), {3, 3});
    // Windows takes 0 for a centred picture and 2, as below, for a stretched one.
    EXPECT_EQ(styleValue(), "0");
    EXPECT_TRUE(form_->RadioButton1->Checked());
    EXPECT_FALSE(form_->RadioButton3->Checked());
    user_.Click(form_->RadioButton3->Handle(), {3, 3});
    EXPECT_EQ(styleValue(), "2");
    EXPECT_FALSE(form_->RadioButton1->Checked());
}

// --- the menu and the About box ---------------------------------------------------

TEST_F(MainWindow, TheMenuOpensTheOneAboutBoxAndFermerEndsTheProgram) {
    StartProgram();
    form_->Show();
    std::string pick;
    // Plays the user's choice: the id of the item whose text is `pick`, or 0, a menu closed
    // without choosing. `pick` is captured by reference, so changing it before a right click
    // decides what that click does.
    menus_.OnPopupMenu([&](const sim::PopupMenuCall& call) -> uintptr_t {
        for (const auto& item : call.items) {
            if (item.text == pick) return item.id;
        }
        return 0;
    });
    pick = "&A Propos";
    // The second time the box is already open. It must be brought up again and not made anew,
    // which the count of windows by title confirms below.
    for (int i = 0; i < 2; ++i) user_.RightClick(form_->Panel2->Handle(), {200, 5});
    ASSERT_EQ(menus_.PopupMenus().size(), 2u);
    Strings captions;
    for (const auto& item : menus_.PopupMenus()[0].items) captions.push_back(item.text);
    EXPECT_EQ(captions, (Strings{"&Image au hasard", "&A Propos", "&Fermer"}));
    EXPECT_TRUE(Shown(shell::Form3));
    EXPECT_EQ(windows_.GetForegroundWindow(), shell::Form3->Handle());
    int aboutBoxes = 0;
    for (WindowHandle w : readBack_.TopLevelWindows())
        aboutBoxes += windows_.GetWindowText(w) == "A propos de Velmora !";
    EXPECT_EQ(aboutBoxes, 1);

    user_.Click(shell::Form3->Button1->Handle(), {5, 5});
    EXPECT_FALSE(Shown(shell::Form3));
    EXPECT_TRUE(windows_.IsWindow(shell::Form3->Handle()));

    // "Image au hasard" on the list: a picture goes on the desktop at once.
    pick = "&Image au hasard";
    user_.RightClick(form_->Handle(), {300, 5});
    // The menu changes the desktop without loading the preview, just as a click on the preview
    // does.
    EXPECT_EQ(records_.desktop().WallpaperCalls().size(), 1u);
    EXPECT_EQ(Preview(), nullptr);

    pick = "&Fermer";
    user_.RightClick(form_->ListBox1->Handle(), {5, 5});
    EXPECT_FALSE(Shown(form_));
    // What is still posted is handled first; then the quit message ends the loop.
    Message msg;
    int got = 1;
    // GetMessage returns 0 for the quit message and a positive number for any other. The limit of
    // 100 messages stops a loop that keeps getting work, and `got` is then still positive, so the
    // check after it fails.
    for (int i = 0; i < 100 && (got = windows_.GetMessage(msg, 0, 0, 0)) > 0; ++i) windows_.DispatchMessage(msg);
    EXPECT_EQ(got, 0) << "the loop ends";
}

// --- the window as Windows users know it -------------------------------------------

// Close from the taskbar button (the application window's) is "Fermer".
TEST_F(MainWindow, TheTaskbarButtonsCloseEndsTheProgramAndSavesNothing) {
    browsers_.OnBrowseForFolder([](const sim::FolderBrowserCall&) { return std::string("C:\\"); });
    // Counts the idle calls. The first closes the program; a second means that it is still
    // running, which is recorded as a failure, and a quit message is posted so that RunProgram
    // returns anyway.
    int step = 0;
    user_.OnIdle([&] {
        if (step++ == 0) {
            user_.Click(shell::Form1->Button1->Handle(), {5, 5});  // a folder added, not saved
            EXPECT_FALSE(shell_.NotifyIcons().empty());
            ASSERT_TRUE(user_.TaskbarCommand(vcl::Application()->Handle(), kScClose));
            return;
        }
        ADD_FAILURE() << "the program goes on after Close";
        windows_.PostQuitMessage(1);
    });
    // The 0 also tells the two ways out apart, since the rescue in the callback quits with 1.
    EXPECT_EQ(shell::RunProgram(host_->platform(), kSwShowNormal), 0);
    EXPECT_EQ(step, 1);
    EXPECT_TRUE(shell_.NotifyIcons().empty()) << "the icon leaves the notification area";
    EXPECT_FALSE(hive_.KeyExists(kProgramKey));
    EXPECT_TRUE(boxes_.MessageBoxes().empty());
    EXPECT_TRUE(readBack_.TopLevelWindows().empty()) << "every window destroyed";
}

TEST_F(MainWindow, TheTaskbarButtonsMinimizeLeavesOnlyTheIcon) {
    StartProgram();
    const WindowHandle app = application_->Handle();
    ASSERT_TRUE(user_.TaskbarCommand(app, kScMinimize));
    application_->ProcessMessages();
    EXPECT_FALSE(windows_.IsWindowVisible(app)) << "no taskbar button";
    EXPECT_FALSE(Shown(form_));
    EXPECT_EQ(shell_.NotifyIcons().size(), 1u);
    // One press of the left button on the icon is enough: both the form and the application's
    // window, and with it the taskbar button, come back.
    ASSERT_TRUE(shell_.ClickNotifyIcon(kWmLButtonDown, {700, 740}));
    EXPECT_TRUE(Shown(form_));
    EXPECT_TRUE(windows_.IsWindowVisible(app));
}

// Windows puts the focus on the frame of a window it activates: the form
// hands it on to its first control, and later to the one that had it.
TEST_F(MainWindow, TheFocusIsOnAControlAtStartAndComesBackToIt) {
    StartProgram();
    EXPECT_EQ(form_->FindControl(windows_.GetFocus()), form_->ComboBox1) << "first in tab order";
    ClickItem(1);
    ASSERT_EQ(windows_.GetFocus(), form_->ListBox1->Handle());
    user_.SwitchToOtherProgram();
    // While another program is active, no window of this one has the focus.
    EXPECT_EQ(windows_.GetFocus(), 0u);
    ASSERT_TRUE(user_.SwitchTo(form_->Handle()));
    // The list and not ComboBox1, which is first in tab order: the form remembers the control that
    // had the focus.
    EXPECT_EQ(windows_.GetFocus(), form_->ListBox1->Handle()) << "back from Alt+Tab";
    user_.PressKey(kVkDown);
    EXPECT_EQ(form_->ListBox1->ItemIndex(), 2) << "the keys reach the list again";

    // The same after the window went to the notification area and came back.
    user_.Click(form_->Button2->Handle(), {5, 5});
    ASSERT_FALSE(Shown(form_));
    ASSERT_TRUE(shell_.ClickNotifyIcon(kWmLButtonDown, {700, 740}));
    // Button2 had the focus last, because it was clicked to send the window away.
    EXPECT_EQ(windows_.GetFocus(), form_->Button2->Handle());
}

// Behind an error box nothing of the window can be used.
TEST_F(MainWindow, BehindAnErrorBoxTheWindowDoesNothing) {
    StartProgram();
    std::filesystem::remove(*machine_.HostPath(photos_ + "\\b.jpg"));
    // Both start as true, so a false afterwards can only be the answer of a click that didn't get
    // through.
    bool valider = true, menu = true;
    // Runs while the box is open and tries the button, the menu and the list in turn. Had Valider
    // worked, the key would exist and the timer would be running; had the right click, a menu
    // would be recorded.
    boxes_.OnMessageBox([&](const hands::MessageBoxCall&) {
        valider = user_.Click(form_->Button2->Handle(), {5, 5});
        menu = user_.RightClick(form_->ListBox1->Handle(), {5, 5});
        user_.Click(form_->ListBox1->Handle(), {10, 3});
        return kIdOk;
    });
    ClickItem(1);
    EXPECT_FALSE(valider);
    EXPECT_FALSE(menu);
    EXPECT_EQ(Boxes(), Strings{"Impossible d'ouvrir le fichier C:\\Photos\\b.jpg."}) << "no box behind the box";
    EXPECT_FALSE(hive_.KeyExists(kProgramKey)) << "nothing saved";
    EXPECT_FALSE(form_->Timer1->Enabled());
    EXPECT_TRUE(menus_.PopupMenus().empty());
    application_->ProcessMessages();
    EXPECT_EQ(windows_.GetForegroundWindow(), form_->Handle()) << "the window is active again after OK";
    // The very click that was refused behind the box now goes through, so it was the box that
    // stopped it.
    user_.Click(form_->Button2->Handle(), {5, 5});
    EXPECT_TRUE(hive_.KeyExists(kProgramKey)) << "and works";
}

TEST_F(MainWindow, ThePointerIsTheHandOverThePreviewOnly) {
    StartProgram();
    const CursorHandle hand = windows_.LoadCursor(kIdcHand), arrow = windows_.LoadCursor(kIdcArrow);
    // Each point is in the client area of the row's window. The preview has no window, so its
    // points are given in Panel1. Its last column is x = 15 + 186 - 1 = 200, still the hand, while
    // (100, 150) lies below its end at y = 134. The order takes the pointer from hand to arrow and
    // back.
    const struct {
        const char* where;
        WindowHandle window;
        Point at;
        CursorHandle cursor;
    } places[] = {
        {"the preview", form_->Panel1->Handle(), {form_->Image2->Left() + 40, form_->Image2->Top() + 30}, hand},
        {"the monitor's stand, below the preview", form_->Panel1->Handle(), {100, 150}, arrow},
        {"the list", form_->ListBox1->Handle(), {10, 3}, arrow},
        {"the preview's right edge",
         form_->Panel1->Handle(),
         {form_->Image2->Left() + form_->Image2->Width() - 1, form_->Image2->Top() + 1},
         hand},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.where);
        ASSERT_TRUE(user_.MoveMouse(p.window, p.at));
        EXPECT_EQ(windows_.GetCursor(), p.cursor);
    }
}

// --- long lists ------------------------------------------------------------------

TEST_F(MainWindow, AListeOfAHundredThousandFoldersFillsTheBoxAndSavesBackWhole) {
    // Past the first, on drives and shares this machine lacks: each entry
    // still costs the scan a lookup, but no host file call.
    Strings folders{photos_};
    // One entry in 50 (7, 57, 107 and so on, 2,000 in all) is empty; the other odd numbers go to
    // drive D: and the even ones to a share.
    for (int i = 1; i < 100000; ++i) {
        const std::string n = std::to_string(i);
        if (i % 50 == 7)
            folders.push_back("");
        else if (i % 2)
            folders.push_back("D:\\Mes images\\Album " + n);
        else
            folders.push_back("\\\\serveur\\photos\\" + n);
    }
    std::string liste;
    // An empty entry becomes a bare "\r\n", which must come back as an empty entry and not be
    // dropped, or the sizes below would differ.
    for (const auto& folder : folders) liste += folder + "\r\n";
    Save(liste, 15);
    StartProgram();
    const Strings shown = Folders();
    ASSERT_EQ(shown.size(), folders.size());
    // Compared inside EXPECT_TRUE so that a failure prints the two ends and not 100,000 strings.
    EXPECT_TRUE(shown == folders) << "from " << shown.front() << " to " << shown.back();
    EXPECT_EQ(form_->ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(form_->ComboBox1->Text(), photos_);
    EXPECT_EQ(Pictures(), PhotoPictures(photos_));

    // Wipes the saved list, so what is read back can only be what Valider wrote.
    hive_.SetString(kProgramKey, "liste", "");
    user_.Click(form_->Button2->Handle(), {5, 5});
    const std::optional<std::string> saved = Saved("liste");
    EXPECT_TRUE(saved == liste) << (saved ? saved->size() : 0) << " bytes saved for " << liste.size();
}

TEST_F(MainWindow, AHundredThousandPicturesAreListedPreviewedAndHinted) {
    const std::string card = host_->NewFolder("Card");
    Strings names, expected;
    for (int i = 0; i < 100000; ++i) {
        char name[32];
        // Six digits with leading zeros make the order of the names that of the numbers, from
        // img_000000.jpg to img_099999.bmp, and so the order expected in the list.
        std::snprintf(name, sizeof name, "img_%06d%s", i, i == 99999 ? ".bmp" : ".jpg");
        names.push_back(name);
        expected.push_back(card + "\\" + name);
    }
    // Between them, real pictures of two kinds.
    host_->WriteFile(expected.front(), TestPicture("colour.jpg"));
    host_->WriteFile(expected.back(), TestPicture("picture-24.bmp"));
    // The 99,998 names between the first and the last. They can be empty files, since the scan
    // doesn't need their contents and none of them is previewed here.
    LinkEmptyFiles(*machine_.HostPath(card), Strings(names.begin() + 1, names.end() - 1));
    Save(card + "\r\n", 15);
    StartProgram();
    const Strings listed = Pictures();
    ASSERT_EQ(listed.size(), expected.size());
    EXPECT_TRUE(listed == expected) << "from " << listed.front() << " to " << listed.back();
    EXPECT_EQ(form_->ListBox1->ItemIndex(), 0);

    user_.MoveMouse(form_->ListBox1->Handle(), {20, kItemHeight + 5});
    EXPECT_EQ(form_->ListBox1->Hint(), expected[1]);
    ClickItem(0);
    ASSERT_NE(Preview(), nullptr);
    EXPECT_STREQ(Preview()->ClassName(), "TJPEGImage");

    // To the end: the last is previewed and hinted, though LB_ITEMFROMPOINT
    // has only 16 bits for the item (it answers 34,463 for item 99,999).
    user_.PressKey(kVkEnd);
    EXPECT_EQ(form_->ListBox1->ItemIndex(), 99999);
    EXPECT_STREQ(Preview()->ClassName(), "TBitmap");
    Rect client;
    windows_.GetClientRect(form_->ListBox1->Handle(), client);
    // The last row that fits whole, counted from 0: a client height of 245, for example, holds 18
    // whole rows and gives 17.
    const int lastRow = client.bottom / kItemHeight - 1;
    user_.MoveMouse(form_->ListBox1->Handle(), {20, lastRow * kItemHeight + 5});
    // After End the last item sits in that row. An index cut to 16 bits would give 99,999 - 65,536
    // = 34,463 and the hint of a wrong picture.
    EXPECT_EQ(form_->ListBox1->Hint(), expected[99999]);
    user_.MoveMouse(form_->ListBox1->Handle(), {20, 5});
    // The top row is lastRow items before the last, so with lastRow at 17 it shows item 99,982,
    // also beyond 16 bits.
    EXPECT_EQ(form_->ListBox1->Hint(), expected[99999 - lastRow]);
    EXPECT_TRUE(boxes_.MessageBoxes().empty());
}

}  // namespace
