// The test's hands on the simulated window manager: what disabled and hidden
// windows refuse of the user, the pointer's place, a pick from a drop-down
// list, the answers to modal boxes (with the clock moving while one is open),
// and the misuse rule. What the controls and the default
// procedure make of the user's messages is pinned on both backends
// (tests/platform/user_input_test.cpp).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/sim/machine.h"
#include "platform/sim/misuse.h"
#include "tests/hands/sim_hands.h"
#include "tests/support/window_log.h"

namespace {

using namespace platform;
using testing_support::LoggedMessage;

// Each test gets a fresh simulated machine with one visible top-level form, whose window class
// reports its messages to log_. The test acts on the controls through hands_, as the user would,
// and then reads the results back from wm_, the log or the records of the boxes. Tests that count
// messages or notifications depend on the log being empty when they start.
class SimWindowingTest : public ::testing::Test {
protected:
    // The ASSERTs return from SetUp on failure, and googletest then skips the test body, so no
    // test runs with a form_ of 0.
    void SetUp() override {
        ASSERT_TRUE(log_.RegisterClass(wm_, "VelmoraSimTest"));
        form_ = wm_.CreateWindowEx(0, "VelmoraSimTest", "Velmora", kWsOverlappedWindow | kWsVisible, 100, 100, 400, 300,
                                   0, 0);
        ASSERT_NE(form_, 0u);
        // Drops whatever creating the form logged, so that the counts in a test start from
        // nothing.
        log_.Clear();
    }

    // The control's id travels in the parameter that a top-level window uses for its menu, as
    // Windows has it for child windows. The style is added to child and visible, and a refused
    // creation comes back as 0, which the misuse test checks.
    WindowHandle Child(const char* className, uint32_t style, int id, int32_t x = 10, int32_t y = 10,
                       int32_t width = 120, int32_t height = 130, const char* text = "") {
        return wm_.CreateWindowEx(0, className, text, kWsChild | kWsVisible | style, x, y, width, height, form_,
                                  static_cast<uintptr_t>(id));
    }

    // The list has id 100 and lies at (10, 10) in the form. It is filled with picture-0.jpg,
    // picture-1.jpg and so on, so an item's number is also its index.
    WindowHandle ListBox(int items) {
        const WindowHandle list =
            Child(kListBoxClass, kLbsExtendedSel | kLbsNotify | kLbsNoIntegralHeight, 100, 10, 10, 120, 130);
        for (int i = 0; i < items; ++i) {
            const std::string name = "picture-" + std::to_string(i) + ".jpg";
            wm_.SendMessage(list, kLbAddString, 0, reinterpret_cast<LParam>(name.c_str()));
        }
        return list;
    }

    std::vector<uint32_t> Notifications(WindowHandle control) const { return log_.Notifications(form_, control); }
    // Looks at the message number alone, whichever window got it.
    bool Logged(uint32_t message) const {
        return std::any_of(log_.Entries().begin(), log_.Entries().end(),
                           [&](const LoggedMessage& l) { return l.message == message; });
    }
    std::vector<int> Selected(WindowHandle list) const { return hands_.windowReadBack().Selection(list); }

    // The log goes after the machine's windows, which log as they go.
    testing_support::WindowLog log_;
    // Members are built in this order and destroyed in reverse: the references below bind to parts
    // of machine_ and hands_, so both must be declared before them.
    sim::Machine machine_;
    sim::SimWindowManager& wm_ = machine_.windowManager();
    hands::SimHands hands_{machine_};
    hands::SimUser& user_ = hands_.user();
    hands::SimMessageBoxes& boxes_ = hands_.messageBoxes();
    hands::SimFolderBrowsers& browsers_ = hands_.folderBrowsers();
    sim::SimShell& shell_ = machine_.shell();
    WindowHandle form_ = 0;
};

// Moves the pointer over a list whose procedure is wrapped, and checks the point three ways: as
// the wrapper receives it, as the list maps it to an item, and as the screen cursor reports it.
TEST_F(SimWindowingTest, SubclassedListSeesThePointerWithItsPoint) {
    const WindowHandle list = ListBox(4);
    std::vector<Point> moves;
    // Declared before the call that fills it, because the wrapper captures it by reference and
    // needs it to pass messages on to the list's own procedure.
    WindowProc previous;
    previous = wm_.SubclassWindow(list, [&](WindowHandle h, uint32_t m, WParam w, LParam l) -> LResult {
        if (m == kWmMouseMove) moves.push_back(Point{XFromLParam(l), YFromLParam(l)});
        return wm_.CallWindowProc(previous, h, m, w, l);
    });
    ASSERT_TRUE(user_.MoveMouse(list, Point{7, 30}));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].x, 7);
    EXPECT_EQ(moves[0].y, 30);
    const auto item = wm_.SendMessage(list, kLbItemFromPoint, 0, MakeLParam(moves[0].x, moves[0].y));
    // The low word of the answer is the item's index. Rows are 13 pixels high, so y = 30 falls in
    // the row from 26 to 38, which is item 2 of the four.
    EXPECT_EQ(LoWord(static_cast<uintptr_t>(item)), 30 / 13);

    Point cursor;
    wm_.GetCursorPos(cursor);
    // The cursor is kept in screen coordinates, so the list's client point has to be converted
    // before the two can be compared.
    Point expected{7, 30};
    wm_.ClientToScreen(list, expected);
    EXPECT_EQ(cursor.x, expected.x);
    EXPECT_EQ(cursor.y, expected.y);
}

TEST_F(SimWindowingTest, DisabledWindowsTakeNoUserInput) {
    const WindowHandle button = Child(kButtonClass, kBsCheckBox, 300, 10, 10, 100, 20, "Au hasard");
    const WindowHandle list = ListBox(2);
    const WindowHandle edit = Child(kEditClass, kEsAutoHScroll, 301, 10, 200, 50, 20);
    // The user acts on target while disabled is the window switched off. Where the two differ it
    // is the parent form, which must shut out its children as well.
    const struct {
        const char* name;
        WindowHandle target;
        WindowHandle disabled;
    } cases[] = {
        {"a disabled check box", button, button}, {"a check box on a disabled form", button, form_},
        {"a disabled list", list, list},          {"a list on a disabled form", list, form_},
        {"a disabled edit field", edit, edit},    {"an edit field on a disabled form", edit, form_},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wm_.EnableWindow(c.disabled, false);
        // Cleared after the disabling, so that only what the clicks cause is looked at.
        log_.Clear();
        EXPECT_FALSE(user_.Click(c.target, Point{5, 2}));
        EXPECT_FALSE(user_.DoubleClick(c.target, Point{5, 2}));
        EXPECT_FALSE(user_.RightClick(c.target, Point{5, 2}));
        EXPECT_NE(wm_.GetFocus(), c.target);
        EXPECT_TRUE(Notifications(c.target).empty());
        EXPECT_FALSE(Logged(kWmContextMenu));
        // Without this a form left disabled would make the later cases pass for the wrong reason.
        wm_.EnableWindow(c.disabled, true);
    }
    // No refused click left a selection behind. The same check box then takes a click and notifies
    // once, which shows that the refusals came from the disabling and not from a point that misses
    // the control.
    EXPECT_TRUE(Selected(list).empty());
    EXPECT_TRUE(user_.Click(button, Point{5, 5}));
    EXPECT_EQ(Notifications(button), std::vector<uint32_t>{kBnClicked});
}

TEST_F(SimWindowingTest, HiddenWindowsTakeNoClicks) {
    const WindowHandle button = Child(kButtonClass, kBsPushButton, 310, 10, 10, 100, 20, "Valider");
    // The form is hidden and not the button, so the button's own style still says visible. The
    // click must be refused because of the parent, and the single notification at the end shows
    // that the refused click left none.
    wm_.ShowWindow(form_, kSwHide);
    EXPECT_FALSE(user_.Click(button, Point{5, 5}));
    wm_.ShowWindow(form_, kSwShow);
    EXPECT_TRUE(user_.Click(button, Point{5, 5}));
    EXPECT_EQ(Notifications(button), std::vector<uint32_t>{kBnClicked});
}

TEST_F(SimWindowingTest, ComboTypingDropsTheSelectionAndPickingSetsIt) {
    const WindowHandle combo = Child(kComboBoxClass, kCbsDropDown, 500, 10, 10, 100, 120);
    for (const char* m : {"5", "15", "60"}) wm_.SendMessage(combo, kCbAddString, 0, reinterpret_cast<LParam>(m));
    // Index 1 is the second string added, "15".
    ASSERT_TRUE(user_.PickFromDropDown(combo, 1));
    EXPECT_EQ(wm_.SendMessage(combo, kCbGetCurSel, 0, 0), 1);
    EXPECT_EQ(wm_.GetWindowText(combo), "15");

    ASSERT_EQ(wm_.GetParent(wm_.GetFocus()), combo) << "the focus is in the combo box's edit field";
    log_.Clear();
    ASSERT_TRUE(user_.Type("0"));
    EXPECT_EQ(wm_.GetWindowText(combo), "015") << "the caret stood at the start of the text";
    // CB_ERR is the answer when no item is selected: the typed text has taken the place of the
    // picked item.
    EXPECT_EQ(wm_.SendMessage(combo, kCbGetCurSel, 0, 0), kCbErr);
}

// The form opens the box while it handles the button's click, so the user's click returns only
// after the box has been answered. Everything the box handler sees is therefore the state with the
// box still open.
TEST_F(SimWindowingTest, MessageBoxAnswersWhileTheClockMoves) {
    const WindowHandle button = Child(kButtonClass, kBsPushButton, 700, 10, 10, 80, 24, "Quitter");
    int ticks = 0, ticksWhileOpen = 0;
    // One tick for every 60000 of the clock, so advancing it by 120000 inside the box handler
    // gives two.
    machine_.timers().SetTimer(60000, [&] { ++ticks; });
    int answer = 0;
    // Opens the box on a button's click alone. Returning nullopt gives no answer of the hook's own
    // for the message.
    log_.SetAnswer([&](const LoggedMessage& l) -> std::optional<LResult> {
        if (l.message == kWmCommand && HiWord(l.wParam) == kBnClicked)
            answer = wm_.MessageBox(form_, "Impossible d'ouvrir le fichier", "Velmora", kMbOk | kMbIconError);
        return std::nullopt;
    });
    bool formDisabled = false;
    boxes_.OnMessageBox([&](const hands::MessageBoxCall& box) {
        formDisabled = !wm_.IsWindowEnabled(form_);
        // Were this click accepted, the form would open a second box from inside the first, and
        // the count of one box below would fail too.
        EXPECT_FALSE(user_.Click(button, Point{5, 5})) << "the form is disabled behind the box";
        machine_.timers().Advance(120000);
        // Copied while the box is open, to prove that the ticks came during the box and not after
        // it.
        ticksWhileOpen = ticks;
        EXPECT_EQ(box.caption, "Velmora");
        return kIdOk;
    });
    ASSERT_TRUE(user_.Click(button, Point{5, 5}));
    EXPECT_EQ(answer, kIdOk);
    EXPECT_TRUE(formDisabled);
    EXPECT_EQ(ticksWhileOpen, 2);
    EXPECT_TRUE(wm_.IsWindowEnabled(form_));
    ASSERT_EQ(boxes_.MessageBoxes().size(), 1u);
    EXPECT_EQ(boxes_.MessageBoxes()[0].text, "Impossible d'ouvrir le fichier");
    EXPECT_EQ(boxes_.MessageBoxes()[0].owner, form_);
    EXPECT_EQ(boxes_.MessageBoxes()[0].answer, kIdOk);
}

// The box is opened from inside the timer's callback, so Advance must carry the box through to its
// answer before it returns. Advancing by exactly one period makes one tick and so one box.
TEST_F(SimWindowingTest, TimerTickCanOpenAMessageBox) {
    int answered = 0;
    machine_.timers().SetTimer(1000, [&] {
        answered = wm_.MessageBox(form_, "Le dossier C:\\Images est introuvable.", "Velmora", kMbOk | kMbIconError);
    });
    boxes_.OnMessageBox([&](const hands::MessageBoxCall&) { return kIdOk; });
    machine_.timers().Advance(1000);
    EXPECT_EQ(answered, kIdOk);
    ASSERT_EQ(boxes_.MessageBoxes().size(), 1u);
    EXPECT_EQ(boxes_.MessageBoxes()[0].flags, kMbOk | kMbIconError);
}

// With no handler set, the test's hands answer OK themselves and still record the box. It has no
// owner here, since the first argument is 0.
TEST_F(SimWindowingTest, UnansweredMessageBoxIsAnsweredOk) {
    EXPECT_EQ(wm_.MessageBox(0, "?", "Velmora", kMbOk | kMbIconError), kIdOk);
    ASSERT_EQ(boxes_.MessageBoxes().size(), 1u);
    EXPECT_EQ(boxes_.MessageBoxes()[0].answer, kIdOk);
}

// The handler says Yes to a box that has only an OK button. This is a mistake in the test itself,
// so it surfaces as a logic_error out of MessageBox and not as an answer.
TEST_F(SimWindowingTest, MessageBoxRefusesAButtonItDoesNotHave) {
    boxes_.OnMessageBox([](const hands::MessageBoxCall&) { return kIdYes; });
    EXPECT_THROW(wm_.MessageBox(form_, "Erreur", "Velmora", kMbOk | kMbIconError), std::logic_error);
}

TEST_F(SimWindowingTest, FolderBrowserAnswersWhatTheHandlerPicks) {
    const struct {
        const char* name;
        std::optional<std::string> answer;
    } cases[] = {{"a folder", std::string("C:\\Images\\Vacances")}, {"cancel", std::nullopt}};
    ASSERT_EQ(shell_.CoInitializeEx(kCoinitApartmentThreaded), kSOk);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, so that the count of one below belongs to this case's browser.
        std::vector<sim::FolderBrowserCall> shown;
        browsers_.OnBrowseForFolder([&](const sim::FolderBrowserCall& call) {
            shown.push_back(call);
            // An empty optional stands for the user's cancel, and must come out of BrowseForFolder
            // as an empty optional too.
            return c.answer;
        });
        const std::optional<std::wstring> got =
            shell_.BrowseForFolder(form_, "Choisissez un dossier d'images", kBifReturnOnlyFsDirs);
        EXPECT_EQ(got.has_value(), c.answer.has_value());
        if (got && c.answer) {
            // Widens the path char by char, which is right only while the test's paths are plain
            // ASCII.
            EXPECT_EQ(*got, std::wstring(c.answer->begin(), c.answer->end()));
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "Choisissez un dossier d'images");
        EXPECT_EQ(shown[0].flags, static_cast<uint32_t>(kBifReturnOnlyFsDirs));
        EXPECT_EQ(shown[0].owner, form_);
    }
    shell_.CoUninitialize();
}

// Windows asks for COM, apartment-threaded, on the thread that opens the
// folder browser: without it the browser is a misuse, and doesn't open.
TEST_F(SimWindowingTest, TheFolderBrowserNeedsComApartmentThreaded) {
    int shown = 0;
    browsers_.OnBrowseForFolder([&](const sim::FolderBrowserCall&) {
        ++shown;
        return std::string("C:\\");
    });
    const auto browse = [&] { return shell_.BrowseForFolder(form_, "Dossier", kBifReturnOnlyFsDirs).has_value(); };
    // Compared in full with what was reported, so a change to the simulator's wording has to be
    // made here as well.
    const std::string misuse = "SHBrowseForFolderA on a thread without COM initialised apartment-threaded";
    {
        // Collects the misuses reported while it lives, which would otherwise fail the test. Its
        // block ends before the last browse, so a misuse there does fail it.
        sim::ExpectedMisuses misuses;
        EXPECT_FALSE(browse()) << "no COM";
        ASSERT_EQ(shell_.CoInitializeEx(kCoinitMultithreaded), kSOk);
        EXPECT_FALSE(browse()) << "multithreaded";
        // Has to come before the next CoInitializeEx: COM refuses to change the model of a thread
        // that is already initialised.
        shell_.CoUninitialize();
        EXPECT_EQ(misuses.Seen(), (std::vector<std::string>{misuse, misuse}));
    }
    ASSERT_EQ(shell_.CoInitializeEx(kCoinitApartmentThreaded), kSOk);
    EXPECT_TRUE(browse());
    shell_.CoUninitialize();
    // The handler counts its calls, so 1 also proves that the two refused browsers never reached
    // it.
    EXPECT_EQ(shown, 1) << "only the browser with COM opened";
}

// The program's call, made through the machine's platform, is recorded with
// the test's answer, or the shell's success without one.
TEST_F(SimWindowingTest, ShellExecuteIsRecordedWithItsAnswer) {
    // The record is the test's side, and shell below is the interface the program calls; both
    // belong to the same machine.
    hands::ShellRecord& record = hands_.records().shell();
    platform::Shell& shell = machine_.platform().shell;
    record.SetShellExecuteResult(2);  // ERROR_FILE_NOT_FOUND
    EXPECT_EQ(shell.ShellExecute(form_, "open", "C:\\Images\\a.jpg", "", "", kSwShowNormal), 2u);
    ASSERT_EQ(record.ShellExecutes().size(), 1u);
    EXPECT_EQ(record.ShellExecutes()[0].operation, "open");
    EXPECT_EQ(record.ShellExecutes()[0].file, "C:\\Images\\a.jpg");
    EXPECT_EQ(record.ShellExecutes()[0].showCommand, kSwShowNormal);
    EXPECT_EQ(record.ShellExecutes()[0].answer, 2u);
    record.SetShellExecuteResult(std::nullopt);
    // ShellExecute reports success with a value above 32 and an error with one of 32 or less,
    // hence the bound and not an exact number.
    EXPECT_GT(shell.ShellExecute(form_, "open", "C:\\Images\\b.jpg", "", "", kSwShowNormal), 32u);
    ASSERT_EQ(record.ShellExecutes().size(), 2u);
    EXPECT_GT(record.ShellExecutes()[1].answer, 32u);
}

TEST_F(SimWindowingTest, GetMessageAsksTheIdleHandlerAndFailsWithoutWork) {
    // The queue is empty, so GetMessage turns to the idle handler. That posts the quit message,
    // for which GetMessage returns 0.
    user_.OnIdle([&] { wm_.PostQuitMessage(0); });
    Message m;
    EXPECT_EQ(wm_.GetMessage(m, 0, 0, 0), 0);
    user_.OnIdle(nullptr);
    // With nothing queued and no handler, no message could ever come. The simulator throws where a
    // real program would wait for ever.
    EXPECT_THROW(wm_.GetMessage(m, 0, 0, 0), sim::QueueStalled);
}

// What the program never asks is not modelled: asking it is a misuse that
// fails the test, never an answer. Our own windows keep DefWindowProcA's.
TEST_F(SimWindowingTest, WhatTheSimulatorDoesntModelIsAMisuse) {
    const WindowHandle list = ListBox(2);
    // Each call must report exactly one misuse and, where it returns something, return 0. The row
    // height of 256 is the first that does not fit a byte.
    const struct {
        const char* what;
        std::function<void()> call;
    } calls[] = {
        {"a list box message the program doesn't send (LB_GETSEL)",
         [&] { EXPECT_EQ(wm_.SendMessage(list, kLbGetSel, 0, 0), 0); }},
        {"a button message the program doesn't send (BM_CLICK)",
         [&] {
             // Made inside the lambda, under this case's collector. The count of one therefore
             // also says that creating a push button is no misuse.
             const WindowHandle button = Child(kButtonClass, kBsPushButton, 910, 10, 10, 50, 20, "OK");
             EXPECT_EQ(wm_.SendMessage(button, kBmClick, 0, 0), 0);
             EXPECT_TRUE(Notifications(button).empty());
         }},
        {"rows taller than a byte (LB_SETITEMHEIGHT)",
         [&] { EXPECT_EQ(wm_.SendMessage(list, kLbSetItemHeight, 0, 256), 0); }},
        {"a list box style the program doesn't ask for (LBS_SORT)",
         [&] { EXPECT_EQ(Child(kListBoxClass, kLbsExtendedSel | kLbsNotify | kLbsSort, 911), 0u); }},
        {"a BS_AUTOCHECKBOX", [&] { EXPECT_EQ(Child(kButtonClass, kBsAutoCheckBox, 912), 0u); }},
        {"a STATIC window", [&] { EXPECT_EQ(Child(kStaticClass, 0, 913), 0u); }},
        {"a window long the program doesn't read", [&] { EXPECT_EQ(wm_.GetWindowLong(form_, kGwlWndProc), 0); }},
        {"a message box with buttons the program never shows",
         [&] { EXPECT_EQ(wm_.MessageBox(form_, "?", "Velmora", kMbYesNo), 0); }},
        {"a message box without the error icon", [&] { EXPECT_EQ(wm_.MessageBox(form_, "?", "Velmora", kMbOk), 0); }},
        {"a control's message sent to our own window", [&] { EXPECT_EQ(wm_.SendMessage(form_, kLbGetSel, 0, 0), 0); }},
        {"a message DefWindowProcA answers in ways the simulator doesn't model (WM_NCHITTEST)",
         [&] { wm_.SendMessage(form_, 0x0084, 0, 0); }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.what);
        sim::ExpectedMisuses misuses;
        c.call();
        EXPECT_EQ(misuses.Seen().size(), 1u);
    }
    // The counter-check: messages that are allowed return 0 and report nothing, so the counts
    // above do not come from a simulator that complains about everything.
    sim::ExpectedMisuses none;
    EXPECT_EQ(wm_.SendMessage(form_, kWmSize, 0, 0), 0) << "DefWindowProcA does nothing with WM_SIZE";
    EXPECT_EQ(wm_.SendMessage(form_, kWmApp + 1, 0, 0), 0) << "nor with a private message";
    EXPECT_TRUE(none.Seen().empty());
}

// The test programs' handler: a misuse nobody expects fails the test that
// made it, without ending the test program.
TEST_F(SimWindowingTest, AMisuseFailsTheTestThatMadeIt) {
    const WindowHandle list = ListBox(1);
    // No ExpectedMisuses is alive here, so the misuse becomes an ordinary non-fatal failure. The
    // macro catches it and passes if its text contains the given words; 0x187 is LB_GETSEL.
    EXPECT_NONFATAL_FAILURE(wm_.SendMessage(list, kLbGetSel, 0, 0), "LISTBOX got message 0x187");
}

}  // namespace

// The simulator answers no box itself: without the test's hands a box waits
// for ever, and its one button is the only one it takes.
TEST(SimMessageBoxWithoutHands, WaitsForItsButton) {
    // A bare machine without the fixture, so there are no SimHands to answer for the user.
    sim::Machine machine;
    sim::SimWindowManager& wm = machine.windowManager();
    EXPECT_THROW(wm.MessageBox(0, "Erreur", "Velmora", kMbOk | kMbIconError), sim::QueueStalled);

    std::vector<std::string> shown;
    // Called when the waiting box finds its queue empty, this plays the user. It looks through the
    // top-level windows for those that MessageBoxShown knows as boxes, and skips the rest.
    wm.SetIdleHandler([&] {
        for (WindowHandle box : wm.TopLevelWindows()) {
            const sim::MessageBoxContent* content = wm.MessageBoxShown(box);
            if (!content) continue;
            shown.push_back(content->text);
            {
                sim::ExpectedMisuses reported;
                // The refused Yes must leave the box open, as the OK below is what ends it.
                wm.SendMessage(box, kWmCommand, kIdYes, 0);
                EXPECT_EQ(reported.Seen().size(), 1u) << "a box with one OK button has no Yes";
            }
            wm.SendMessage(box, kWmCommand, kIdOk, 0);
        }
    });
    EXPECT_EQ(wm.MessageBox(0, "Erreur", "Velmora", kMbOk | kMbIconError), kIdOk);
    // One entry means that a single idle call was enough to close the box.
    EXPECT_EQ(shown, std::vector<std::string>{"Erreur"});
    for (WindowHandle w : wm.TopLevelWindows()) EXPECT_FALSE(wm.MessageBoxShown(w)) << "the box is gone";
    // The handler captures this test's locals by reference, so it is taken out before they go.
    wm.SetIdleHandler(nullptr);
}
