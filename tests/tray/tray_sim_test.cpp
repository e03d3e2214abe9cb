// The notification-area icon on the simulated Windows: what reaches the
// shell, the mouse on the icon, the hooks on the application and the form,
// the animation from an image list and the taskbar button's flashing.
#include <gtest/gtest.h>

#include <memory>

#include "platform/sim/machine.h"
#include "platform/sim/misuse.h"
#include "settings/startup.h"
#include "shell/Unit1.h"
#include "shell/Unit3.h"
#include "shell/program.h"
#include "tests/support/expect_error.h"
#include "tests/support/started_program.h"
#include "tests/support/test_host.h"
#include "tray/PiconeBarreTache.h"
#include "vcl/application.h"
#include "vcl/forms.h"
#include "vcl/imglist.h"

namespace {

using namespace platform;
using testing_support::ShellResource;
using testing_support::TestHost;
using tray::TPiconeBarreTache;
using Strings = std::vector<std::string>;

// Runs the tray component on a simulated machine and reads back what reached the simulated shell.
// Tests take one of two paths: StartProgram brings up the whole program and uses the component on
// its form, while MakeComponent puts a component on a bare form with no program around it. Both
// leave the application in application_, so a test can reset it to see what goes with it. Timer
// tests advance the simulated timers by hand, and the icon tests compare the shell's recorded
// calls before and after an action.
class TrayTest : public testing_support::StartedProgram {
protected:
    // The program up to its message loop, and its tray component.
    void StartProgram() {
        // The base's start has to come first, because tray_ is read from form_. Until then tray_
        // is null.
        StartedProgram::StartProgram();
        tray_ = form_->PiconeBarreTache1;
    }
    // A bare form with a component made by code (never loaded).
    TPiconeBarreTache* MakeComponent(bool designing = false) {
        // The application is made only once, so a test that calls this in a loop gets a new form
        // and component each time under the same application. bare_ is then overwritten, so such a
        // test deletes the old form itself.
        if (!application_) application_ = std::make_unique<vcl::TApplication>(host_->platform());
        bare_ = new vcl::TForm(application_.get());
        // The flag goes on the form before the component is constructed on it. Set afterwards, the
        // constructor would have run with an owner that isn't in design yet.
        if (designing) bare_->SetDesigning(true);
        return new TPiconeBarreTache(bare_);
    }
    // The list is owned by bare_, so MakeComponent has to be called first. The same icon is added
    // each time; the images differ only by their index, which is what Shown reads.
    vcl::TImageList* ListOf(int images) {
        auto* list = new vcl::TImageList(bare_);
        vcl::TIcon icon;
        icon.SetHandle(icons_.CreateIconFromIcoFile(ShellResource("velmora.ico")), true);
        for (int i = 0; i < images; ++i) list->AddIcon(icon);
        return list;
    }
    // The image of the list that the component's icon shows; -1 for another icon.
    int Shown(TPiconeBarreTache& t) {
        // The simulation remembers which list entry an icon was made from, so tests compare
        // indexes and not pixels.
        auto source = icons_.IconSource(t.Icone().Handle());
        return source ? source->index : -1;
    }
    // Take this before an action and compare it afterwards: an unchanged count shows that nothing
    // was sent, which LastCall alone can't tell.
    size_t Calls() { return shellRecord_.NotifyIconCalls().size(); }
    // Needs at least one recorded call, since back() on an empty record is undefined. Read it
    // again after each action instead of keeping the reference, because the record grows.
    const hands::NotifyIconCall& LastCall() { return shellRecord_.NotifyIconCalls().back(); }
    // The application window stands for the taskbar button: the program has a button while this
    // window is visible.
    bool AppWindowShown() { return windows_.IsWindowVisible(application_->Handle()); }

    // These references can be bound here because the base, with its machine and records, is
    // constructed before the members of this class.
    sim::SimIcons& icons_ = machine_.icons();
    hands::ShellRecord& shellRecord_ = records_.shell();
    // Stays null in the tests that build their own component with MakeComponent.
    TPiconeBarreTache* tray_ = nullptr;
    // The form of the latest MakeComponent call, owned by the application. A test that deletes it
    // also clears the pointer.
    vcl::TForm* bare_ = nullptr;
};

// --- the icon in the notification area -------------------------------------------------

TEST_F(TrayTest, TheProgramsIconStandsInTheAreaFromTheWindowsCreation) {
    StartProgram();
    // One call in all: the start has to send a complete add, not an add followed by corrections.
    ASSERT_EQ(shellRecord_.NotifyIconCalls().size(), 1u);
    const auto& add = shellRecord_.NotifyIconCalls()[0];
    EXPECT_EQ(add.message, kNimAdd);
    // 88 bytes is the oldest 32-bit layout of the structure: six fields of 4 bytes, then a tip of
    // 64 characters.
    EXPECT_EQ(add.data.cbSize, 88u);
    EXPECT_EQ(add.data.hWnd, tray_->Receiver().Handle());
    EXPECT_EQ(add.data.uID, 1u);
    // 7 is NIF_MESSAGE (1), NIF_ICON (2) and NIF_TIP (4) together, so the tip counts as given even
    // while it is empty.
    EXPECT_EQ(add.data.uFlags, 7u);
    // 1124 is WM_USER (1024) plus 100, in the range that a window class may use for its own
    // messages.
    EXPECT_EQ(add.data.uCallbackMessage, 1124u);
    EXPECT_EQ(add.data.hIcon, application_->Icon());
    EXPECT_EQ(std::string(add.data.szTip), "");
    EXPECT_EQ(shell_.NotifyIcons().size(), 1u);
    // It goes with the main window at the end.
    application_.reset();
    // The record belongs to the test's machine and not to the application, so it can still be read
    // after the reset.
    EXPECT_EQ(LastCall().message, kNimDelete);
    EXPECT_TRUE(shell_.NotifyIcons().empty());
}

// The tip has room for 64 characters with its closing zero, so 63 is the longest text that fits:
// 63 goes whole, 64 and 100 are both sent as 63. The lengths 0 and 5 come after the long ones, so
// a tip left over from an earlier row would show.
TEST_F(TrayTest, TheTipIsCutTo63Characters) {
    StartProgram();
    const struct {
        size_t length;
        size_t sent;
    } cases[] = {{63, 63}, {64, 63}, {100, 63}, {0, 0}, {5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        tray_->SetHint(std::string(c.length, 'x'));
        EXPECT_EQ(LastCall().message, kNimModify);
        EXPECT_EQ(std::string(LastCall().data.szTip), std::string(c.sent, 'x'));
        EXPECT_EQ(tray_->Hint().size(), c.length) << "the property keeps the whole text";
    }
}

// Setting the value already held leaves the count of calls alone, while a real change sends a
// delete or an add. The hint is set before the icon is hidden and has to come back with the new
// add, so the component must keep it while the icon is away.
TEST_F(TrayTest, PetiteIconeVisibleAddsAndDeletesOnlyOnAChange) {
    StartProgram();
    tray_->SetHint("Velmora");
    const size_t before = Calls();
    tray_->SetPetiteIconeVisible(true);
    EXPECT_EQ(Calls(), before) << "the value it has: nothing sent";
    tray_->SetPetiteIconeVisible(false);
    EXPECT_EQ(LastCall().message, kNimDelete);
    EXPECT_FALSE(tray_->IconeAffichee());
    tray_->SetPetiteIconeVisible(true);
    EXPECT_EQ(LastCall().message, kNimAdd);
    EXPECT_EQ(std::string(LastCall().data.szTip), "Velmora");
    EXPECT_EQ(shell_.NotifyIcons().size(), 1u);
    // No icon: the shell is told handle 0.
    tray_->SetIcone(nullptr);
    // Taking the icon's picture away is a modify and not a delete: the entry stays in the area.
    EXPECT_EQ(LastCall().message, kNimModify);
    EXPECT_EQ(LastCall().data.hIcon, 0u);
}

TEST_F(TrayTest, AnIconFileReplacesTheIconOrLeavesItAsItWas) {
    StartProgram();
    // Made before the first load and checked at the end, so it covers the two failed loads, the
    // good one and the release of the loaded icon.
    sim::ExpectedMisuses misuses;
    const std::string folder = host_->NewFolder("Icons");
    host_->WriteFile(folder + "\\good.ico", ShellResource("velmora.ico"));
    host_->WriteFile(folder + "\\bad.ico", "not an icon");
    const struct {
        const char* file;
        const char* error;
    } failures[] = {
        {"\\missing.ico", "Impossible d'ouvrir le fichier C:\\Icons\\missing.ico"},
        {"\\bad.ico", "Image icône incorrecte"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.file);
        const size_t before = Calls();
        EXPECT_TRUE(
            testing_support::RaisesError<base::Exception>([&] { tray_->SetIconeFileName(folder + f.file); }, f.error));
        // After a failed load the property holds the new name, while the icon is still the
        // application's and nothing has gone to the shell.
        EXPECT_EQ(tray_->IconeFileName(), folder + f.file);
        EXPECT_EQ(tray_->Icone().Handle(), application_->Icon());
        EXPECT_EQ(Calls(), before);
    }
    tray_->SetIconeFileName(folder + "\\good.ico");
    EXPECT_NE(tray_->Icone().Handle(), application_->Icon());
    EXPECT_EQ(LastCall().message, kNimModify);
    EXPECT_EQ(LastCall().data.hIcon, tray_->Icone().Handle());
    // Counted while the loaded icon is in use, so the end of the application has to bring the
    // number down by exactly that one.
    const size_t live = icons_.LiveIcons();
    application_.reset();
    EXPECT_EQ(icons_.LiveIcons(), live - 1) << "the loaded icon goes with the component";
    EXPECT_TRUE(misuses.Seen().empty());
}

// A new taskbar knows none of the icons that stood in the old one and announces itself with the
// TaskbarCreated broadcast. The component has to answer with a complete add, tip and icon
// included, because there is no entry left to modify.
TEST_F(TrayTest, TheIconComesBackWhenTheTaskbarRestarts) {
    StartProgram();
    tray_->SetHint("Velmora");
    shell_.StopTaskbar();
    shell_.BroadcastTaskbarCreated();
    ASSERT_EQ(shell_.NotifyIcons().size(), 1u);
    // SetHint left a modify as the last call, so an add here comes from the broadcast.
    EXPECT_EQ(LastCall().message, kNimAdd);
    EXPECT_EQ(std::string(shell_.NotifyIcons()[0].szTip), "Velmora");
    EXPECT_EQ(shell_.NotifyIcons()[0].hIcon, application_->Icon());
}

// Changing the style makes the form's window again, and the receiver's window with it. The icon in
// the area still names the old window, so it has to be taken out and added under the new handle,
// or the mouse messages would go to a window that no longer exists.
TEST_F(TrayTest, AFormStyleChangeDeletesAndAddsTheIconOnce) {
    StartProgram();
    const WindowHandle oldReceiver = tray_->Receiver().Handle();
    form_->SetFormStyle(vcl::TFormStyle::fsStayOnTop);
    ASSERT_NE(tray_->Receiver().Handle(), oldReceiver) << "the form was made again";
    // Counted after the style change, so the two calls below are those made while the application
    // window handles its messages.
    const size_t before = Calls();
    for (int i = 0; i < 3; ++i) windows_.SendMessage(application_->Handle(), 0x0046, 0, 0);  // WM_WINDOWPOSCHANGING
    // Three messages may bring two calls only, one delete and one add. A component that did the
    // work again for each message would make six.
    ASSERT_EQ(Calls(), before + 2);
    EXPECT_EQ(shellRecord_.NotifyIconCalls()[before].message, kNimDelete);
    // The shell finds an icon by its window handle and id, so the delete has to carry the old
    // handle although that window is gone.
    EXPECT_EQ(shellRecord_.NotifyIconCalls()[before].data.hWnd, oldReceiver);
    EXPECT_EQ(shellRecord_.NotifyIconCalls()[before + 1].message, kNimAdd);
    EXPECT_EQ(shellRecord_.NotifyIconCalls()[before + 1].data.hWnd, tray_->Receiver().Handle());
    // Mouse messages keep arriving.
    application_->Minimize();
    EXPECT_TRUE(shell_.ClickNotifyIcon(kWmLButtonDown, {5, 5}));
    // The minimise had hidden the form, so seeing it again shows that the press reached the new
    // receiver.
    EXPECT_TRUE(windows_.IsWindowVisible(form_->Handle()));
}

// Sets the properties that at run time would reach the shell, the taskbar button or a timer, then
// looks for traces of them in the records.
TEST_F(TrayTest, AtDesignTimeNothingReachesTheSystem) {
    TPiconeBarreTache* t = MakeComponent(true);
    EXPECT_TRUE(t->OuvreSiClicGauche && t->MenuSiClicDroit && t->PetiteIconeVisible() && t->GrandeIconeVisible())
        << "the design defaults";
    EXPECT_FALSE(t->MenuSiClicGauche || t->OuvreSiDblClick || t->ReduireSiFin() || t->ApplicationCachee());
    EXPECT_EQ(t->IntervalAnimation(), 1000);
    EXPECT_EQ(t->IntervalGrandeIconeBlink(), 1000);
    // The test doesn't mind which state the window is in, only that it is the same at the end.
    const bool shown = AppWindowShown();
    // Off first and then on, because setting the value already held sends nothing at run time
    // either and would prove nothing.
    t->SetPetiteIconeVisible(false);
    t->SetPetiteIconeVisible(true);
    t->SetHint("x");
    t->SetIcone(&application_->IconObject());
    t->SetGrandeIconeVisible(false);
    t->SetApplicationCachee(true);
    t->SetGrandeIconBlink(true);
    t->SetAnimation(true);
    // Called by hand, since a component made by code isn't loaded from a form. It comes after the
    // setters, so it finds the animation and the flashing switched on.
    t->Loaded();
    EXPECT_EQ(Calls(), 0u);
    EXPECT_EQ(AppWindowShown(), shown);
    EXPECT_TRUE(shellRecord_.FlashWindowCalls().empty());
    EXPECT_FALSE(application_->OnMinimize) << "no hook at design time";
    EXPECT_EQ(machine_.timers().ActiveTimers(), 0u);
}

// --- the mouse on the icon -----------------------------------------------------------------

TEST_F(TrayTest, EachMouseNotificationFiresItsEvent) {
    StartProgram();
    // The component's own reactions are switched off to leave the events alone. Otherwise 513
    // would also show the program and 516 would open the menu.
    tray_->OuvreSiClicGauche = false;
    tray_->MenuSiClicDroit = false;
    Strings fired;
    auto name = [](vcl::TMouseButton b) {
        return b == vcl::TMouseButton::mbLeft ? "left" : b == vcl::TMouseButton::mbRight ? "right" : "middle";
    };
    tray_->OnMouseMove = [&](vcl::TComponent* s, vcl::TShiftState shift, int x, int y) {
        // A sender other than the component adds " ?" to the text, so the comparison of the row
        // fails.
        fired.push_back("move " + std::to_string(shift) + " " + std::to_string(x) + "," + std::to_string(y) +
                        (s == tray_ ? "" : " ?"));
    };
    tray_->OnMouseDown = [&](vcl::TComponent*, vcl::TMouseButton b, vcl::TShiftState shift, int, int) {
        fired.push_back(std::string("down ") + name(b) + " " + std::to_string(shift));
    };
    tray_->OnMouseUp = [&](vcl::TComponent*, vcl::TMouseButton b, vcl::TShiftState shift, int, int) {
        fired.push_back(std::string("up ") + name(b) + " " + std::to_string(shift));
    };
    tray_->OnDblClick = [&](vcl::TComponent*) { fired.push_back("double"); };
    // The codes run from WM_MOUSEMOVE (512) to WM_MBUTTONDBLCLK (521). The number after the
    // event's name is the shift state: 8 with the left button, 16 with the right, 32 with the
    // middle. A release still carries its button's bit, and a plain move carries 8. Of the double
    // clicks only the left one, 515, has an event; 518 and 521 are delivered but fire nothing.
    const struct {
        uint32_t code;
        const char* event;
    } table[] = {
        {512, "move 8 30,40"},
        {513, "down left 8"},
        {514, "up left 8"},
        {515, "double"},
        {516, "down right 16"},
        {517, "up right 16"},
        {518, ""},
        {519, "down middle 32"},
        {520, "up middle 32"},
        {521, ""},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.code);
        fired.clear();
        ASSERT_TRUE(shell_.ClickNotifyIcon(row.code, {30, 40}));
        // An empty text in the table means that no event at all is expected, not one event with an
        // empty text.
        EXPECT_EQ(fired, row.event[0] ? Strings{row.event} : Strings{});
    }
    EXPECT_TRUE(menus_.PopupMenus().empty());
}

TEST_F(TrayTest, ALeftPressShowsTheHiddenProgramAndARightPressOpensTheMenu) {
    StartProgram();
    user_.Click(form_->Button2->Handle(), {5, 5});  // "Valider" minimises into the area
    EXPECT_FALSE(AppWindowShown()) << "no taskbar button";
    EXPECT_FALSE(windows_.IsWindowVisible(form_->Handle()));
    ASSERT_TRUE(shell_.ClickNotifyIcon(kWmLButtonDown, {700, 740}));
    // The press has to undo the whole minimise: the form is visible, the taskbar button is back,
    // the application is no longer iconic and the form is in front.
    EXPECT_TRUE(windows_.IsWindowVisible(form_->Handle()));
    EXPECT_TRUE(AppWindowShown());
    EXPECT_FALSE(windows_.IsIconic(application_->Handle()));
    EXPECT_EQ(windows_.GetForegroundWindow(), form_->Handle());
    EXPECT_TRUE(menus_.PopupMenus().empty());

    ASSERT_TRUE(shell_.ClickNotifyIcon(kWmRButtonDown, {710, 750}));
    ASSERT_EQ(menus_.PopupMenus().size(), 1u);
    // The menu opens where the press was. The point differs from that of the left press, so a
    // position kept from before would be noticed.
    EXPECT_EQ(menus_.PopupMenus()[0].at.x, 710);
    EXPECT_EQ(menus_.PopupMenus()[0].at.y, 750);
    EXPECT_TRUE(shell_.ClickNotifyIcon(kWmRButtonUp, {710, 750}));
    EXPECT_EQ(menus_.PopupMenus().size(), 1u) << "on the press only";
}

// While the program lives in the notification area it has no taskbar
// button, the About box included; Enter alone closes the box.
TEST_F(TrayTest, AProposFromTheIconsMenuBringsNoTaskbarButton) {
    StartProgram();
    user_.Click(form_->Button2->Handle(), {5, 5});
    ASSERT_FALSE(AppWindowShown());
    // Set before the press, because the menu asks for its answer while the press is being handled.
    menus_.OnPopupMenu([](const sim::PopupMenuCall& call) { return call.items[1].id; });  // "&A Propos"
    ASSERT_TRUE(shell_.ClickNotifyIcon(kWmRButtonDown, {5, 5}));
    application_->ProcessMessages();
    ASSERT_TRUE(windows_.IsWindowVisible(shell::Form3->Handle()));
    EXPECT_FALSE(AppWindowShown());
    EXPECT_EQ(windows_.GetFocus(), shell::Form3->Button1->Handle()) << "the box's only control";
    // Posted and not sent, because the message loop itself turns Enter into the button's click. A
    // message sent straight to the window would pass the loop by.
    windows_.PostMessage(windows_.GetFocus(), kWmKeyDown, kVkReturn, 1);
    application_->ProcessMessages();
    EXPECT_FALSE(windows_.IsWindowVisible(shell::Form3->Handle()));
    EXPECT_FALSE(AppWindowShown());
    // Closing the box mustn't bring the main form up either: the program still lives in the area.
    EXPECT_FALSE(windows_.IsWindowVisible(form_->Handle()));
}

// A component that hides the taskbar button hides it again each time the
// user comes back to any of the program's windows.
TEST_F(TrayTest, WithoutTheBigIconTheButtonHidesAgainAtEachActivation) {
    StartProgram();
    tray_->SetGrandeIconeVisible(false);
    EXPECT_FALSE(AppWindowShown());
    // kSwShowNa shows the window without activating it, so the activation that follows is the
    // user's own.
    windows_.ShowWindow(application_->Handle(), kSwShowNa);  // something shows it again
    // The user has to leave the program first, because moving between its own windows doesn't
    // count as an activation.
    user_.SwitchToOtherProgram();
    ASSERT_TRUE(user_.SwitchTo(form_->Handle()));
    EXPECT_FALSE(AppWindowShown());
}

TEST_F(TrayTest, FermerFromTheIconsMenuEndsTheProgram) {
    StartProgram();
    menus_.OnPopupMenu([](const sim::PopupMenuCall& call) { return call.items.back().id; });
    ASSERT_TRUE(shell_.ClickNotifyIcon(kWmRButtonDown, {5, 5}));
    // What is still posted is handled first; then the quit message ends the loop.
    Message msg;
    // GetMessage gives 0 for the quit message and a positive number for the others. The loop is
    // bounded at 100 messages, so a program that never quits leaves got above 0 and fails the
    // check.
    int got = 1;
    for (int i = 0; i < 100 && (got = windows_.GetMessage(msg, 0, 0, 0)) > 0; ++i) windows_.DispatchMessage(msg);
    EXPECT_EQ(got, 0) << "the loop ends";
}

// --- the hooks --------------------------------------------------------------------------------

TEST_F(TrayTest, DestructionPutsBackTheThreeHandlersAndTheWindowProcedure) {
    // Built by hand instead of with MakeComponent, because the three handlers have to be in place
    // before the component's constructor hooks itself in.
    application_ = std::make_unique<vcl::TApplication>(host_->platform());
    bare_ = new vcl::TForm(application_.get());
    Strings calls;
    bare_->OnClose = [&](vcl::TComponent*, vcl::TCloseAction&) { calls.push_back("close"); };
    application_->OnActivate = [&](vcl::TComponent*) { calls.push_back("activate"); };
    application_->OnMinimize = [&](vcl::TComponent*) { calls.push_back("minimize"); };
    auto* t = new TPiconeBarreTache(bare_);
    // Gives the component work of its own at the minimise, so that both the earlier handler and
    // the hook can be seen to run.
    t->CacherSiMinimize = true;
    application_->Minimize();
    EXPECT_EQ(calls, Strings{"minimize"}) << "the previous handler runs first";
    EXPECT_FALSE(AppWindowShown());
    // The component goes while the form and the application live on. A hook left behind would then
    // call into a deleted object.
    delete t;
    calls.clear();
    vcl::TCloseAction action = vcl::TCloseAction::caHide;
    // The handlers are called directly and not through a real close or minimise, so the test sees
    // exactly what the properties hold now.
    bare_->OnClose(bare_, action);
    application_->OnActivate(application_.get());
    application_->OnMinimize(application_.get());
    EXPECT_EQ(calls, (Strings{"close", "activate", "minimize"}));
    // The application window's procedure is its own again.
    shell_.BroadcastTaskbarCreated();
    // Counts the whole test: the component added no icon while it lived, and the broadcast after
    // its end brings none.
    EXPECT_EQ(Calls(), 0u);
}

TEST_F(TrayTest, ReduireSiFinHidesInsteadOfClosing) {
    StartProgram();
    tray_->SetReduireSiFin(true);
    form_->Close();
    EXPECT_FALSE(windows_.IsWindowVisible(form_->Handle()));
    EXPECT_FALSE(AppWindowShown());
    // A quit request would take effect only once the queue is handled, so the queue is run before
    // Terminated is checked.
    application_->ProcessMessages();
    EXPECT_FALSE(application_->Terminated()) << "the program goes on with its icon";
    ASSERT_TRUE(shell_.ClickNotifyIcon(kWmLButtonDown, {5, 5}));
    EXPECT_TRUE(windows_.IsWindowVisible(form_->Handle()));
}

// --- starting with Windows ------------------------------------------------------------------

TEST_F(TrayTest, AStartWithTheEntryShowsOnlyTheIcon) {
    // The entry has to be there before StartProgram, as the start itself decides whether the main
    // form is shown.
    machine_.hive().SetString(settings::kRunKey, "Velmora", "C:\\old\\Velmora.exe");
    StartProgram();
    EXPECT_FALSE(application_->ShowMainForm);
    EXPECT_FALSE(AppWindowShown()) << "no taskbar button";
    EXPECT_FALSE(windows_.IsWindowVisible(form_->Handle()));
    EXPECT_EQ(shell_.NotifyIcons().size(), 1u);
    // This press shows a form that has never been visible, unlike the one that a minimise had
    // hidden.
    EXPECT_TRUE(shell_.ClickNotifyIcon(kWmLButtonDown, {5, 5}));
    EXPECT_TRUE(windows_.IsWindowVisible(form_->Handle()));
    EXPECT_TRUE(AppWindowShown());
}

// False has nothing to undo yet, so the taskbar button keeps the state it had. True works ahead:
// it clears ShowMainForm, so that the main form won't be shown when the program runs.
TEST_F(TrayTest, ApplicationCacheeBeforeAnyMainFormDoesNothingWhenFalse) {
    TPiconeBarreTache* t = MakeComponent();
    const bool shown = AppWindowShown();
    t->SetApplicationCachee(false);
    EXPECT_EQ(AppWindowShown(), shown);
    t->SetApplicationCachee(true);
    EXPECT_FALSE(application_->ShowMainForm);
}

// --- animation and flashing -------------------------------------------------------------------

TEST_F(TrayTest, TheAnimationStepsThroughTheImagesInTheirOrder) {
    // shown lists the image after each tick. With an order, the first tick takes the second entry:
    // "0,2,1" gives 2, 1, 0 and starts over. The empty entry in "1,,3" counts as image 0, and "5"
    // in a list of three shows the last image, 2. Without an order the images go on from the
    // resting one: 1 gives 2, 3, 0, while 10, past a list of five, starts at 0.
    const struct {
        const char* what;
        int images;
        const char* order;
        int resting;
        std::vector<int> shown;
    } cases[] = {
        {"given order", 3, "0,2,1", 0, {2, 1, 0, 2, 1, 0}},   {"past the last image", 3, "5", 0, {2, 2, 2}},
        {"an empty entry", 4, "1,,3", 0, {0, 3, 1, 0}},       {"list order", 4, "", 1, {2, 3, 0, 1, 2}},
        {"a resting image past the list", 5, "", 10, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TPiconeBarreTache* t = MakeComponent();
        t->ImageList = ListOf(c.images);
        t->SetOrdreImageListAffiche(c.order);
        t->SetIntervalAnimation(1000);
        t->SetNumIconeImageList(c.resting);
        t->SetAnimation(true);
        std::vector<int> shown;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            // Exactly one interval, so each advance is one step of the animation.
            machine_.timers().Advance(1000);
            shown.push_back(Shown(*t));
        }
        EXPECT_EQ(shown, c.shown);
        t->SetAnimation(false);
        // A resting number past the list can't be shown, so the icon keeps the last image of the
        // animation: with 10 in a list of five that is 1.
        const int resting = c.resting < c.images ? c.resting : shown.back();
        EXPECT_EQ(Shown(*t), resting) << "the resting image comes back";
        // The form owns the component and the list, so both end here, before the next case makes
        // its own.
        delete bare_;
        bare_ = nullptr;
    }
}

// The list runs to number 257, but the icon never goes past 255. From 254 the ticks step through
// 255, 256 and 257, all three showing 255, and then go on with 0 and 1. The numbers past the limit
// still take their tick.
TEST_F(TrayTest, ImagesPast255AreNeverShown) {
    TPiconeBarreTache* t = MakeComponent();
    t->ImageList = ListOf(258);
    t->SetIntervalAnimation(1000);
    t->SetNumIconeImageList(254);
    // The resting image is shown at once, before any animation.
    EXPECT_EQ(Shown(*t), 254);
    t->SetAnimation(true);
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        machine_.timers().Advance(1000);
        shown.push_back(Shown(*t));
    }
    EXPECT_EQ(shown, (std::vector<int>{255, 255, 255, 0, 1}));
}

TEST_F(TrayTest, ARefusedOrderKeepsThePreviousOne) {
    TPiconeBarreTache* t = MakeComponent();
    t->SetOrdreImageListAffiche("0,2,1");
    // Each text has one thing that an order may not contain: a space, a semicolon, a minus sign or
    // a letter.
    for (const char* bad : {"1 2", "1;2", "-1", "a"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(testing_support::RaisesError<tray::ExceptionNumsImageLIstAffiche>(
            [&] { t->SetOrdreImageListAffiche(bad); },
            "Erreur dans PiconeBarreTache : Mauvaise entrée dans NumsImageListAffiche. Mettre les numéros "
            "des images de la liste (ImageList) que vous voulez voir défiler séparés par des virgules"));
        EXPECT_EQ(t->OrdreImageListAffiche(), "0,2,1");
        // The number of entries has to stay in step with the text that was kept: two commas make
        // three entries.
        EXPECT_EQ(t->NbEntreesOrdre(), 3);
    }
}

TEST_F(TrayTest, TheTaskbarButtonFlashesAndStops) {
    TPiconeBarreTache* t = MakeComponent();
    t->SetIntervalGrandeIconeBlink(500);
    t->SetGrandeIconBlink(true);
    // Two intervals of 500 in one advance, so two flashes.
    machine_.timers().Advance(1000);
    ASSERT_EQ(shellRecord_.FlashWindowCalls().size(), 2u);
    EXPECT_TRUE(shellRecord_.FlashWindowCalls()[0].invert);
    t->SetGrandeIconBlink(false);
    ASSERT_EQ(shellRecord_.FlashWindowExCalls().size(), 1u);
    // 20 bytes is the 32-bit FLASHWINFO, five fields of 4 bytes.
    EXPECT_EQ(shellRecord_.FlashWindowExCalls()[0].cbSize, 20u);
    EXPECT_EQ(shellRecord_.FlashWindowExCalls()[0].hwnd, application_->Handle());
    // Flags of 0 are FLASHW_STOP, which ends the flashing and puts the button back as it was.
    EXPECT_EQ(shellRecord_.FlashWindowExCalls()[0].dwFlags, 0u);
    // No module may stay loaded after the stop.
    EXPECT_EQ(shell_.LoadedModules(), 0);
    // Ten more intervals without a new flash show that the timer has stopped.
    machine_.timers().Advance(5000);
    EXPECT_EQ(shellRecord_.FlashWindowCalls().size(), 2u);
    // Without FlashWindowEx the button is turned back once.
    shell_.SetFlashWindowExMissing(true);
    // The flashing is already off, yet the call isn't skipped as no change: it still turns the
    // button back.
    t->SetGrandeIconBlink(false);
    EXPECT_FALSE(shellRecord_.FlashWindowCalls().back().invert);
    EXPECT_EQ(shellRecord_.FlashWindowCalls().size(), 3u);
}

}  // namespace
