// The application object on the simulated Windows: the platform it gives
// the class library, the standard error box that uncaught errors end in, and
// the message loop going on after it.
#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "platform/sim/machine.h"
#include "tests/hands/sim_hands.h"
#include "tests/support/designed_form.h"
#include "tests/support/test_host.h"
#include "vcl/application.h"
#include "vcl/current_platform.h"
#include "vcl/forms.h"
#include "vcl/registration.h"
#include "vcl/stdctrls.h"

namespace {

using namespace platform;
using testing_support::TestHost;

// A small window whose button runs `onClick`.
class TErrorForm : public testing_support::TDesignedForm {
public:
    // The form text names the handler Button1Click, and the table ties that name to a lambda
    // holding its own copy of onClick, so the caller's function needn't outlive the call. Button1
    // can be looked up here because the base, which builds the controls from the text, is
    // initialised before the members.
    explicit TErrorForm(std::function<void()> onClick)
        : TDesignedForm("TErrorForm",
                        "object ErrorForm: TErrorForm\n ClientWidth = 100\n ClientHeight = 50\n"
                        " object Button1: TButton\n  Width = 50\n  Height = 20\n  OnClick = Button1Click\n end\nend",
                        {{"Button1Click", [onClick](vcl::TComponent*) { onClick(); }}}),
          Button1(Field<vcl::TButton>("Button1")) {}
    vcl::TButton* const Button1;
};

// A scope's platform while it lives, then the one before it; an
// application's from its making on, over a scope's, and still once the
// application is gone: a form or an icon that outlives it reaches its machine.
TEST(CurrentPlatform, ScopesPutBackTheOneBeforeAndAnApplicationsStays) {
    sim::Machine outer, inner, program;
    // The test compares with whatever platform was current before it and doesn't assume which one
    // that is.
    platform::Platform* const before = &vcl::CurrentPlatform();
    {
        // This scope also shields the tests that follow. The application below leaves its platform
        // set, and the end of this scope puts the earlier one back before the three machines are
        // gone.
        vcl::PlatformScope onOuter(outer.platform());
        EXPECT_EQ(&vcl::CurrentPlatform(), &outer.platform());
        {
            vcl::PlatformScope onInner(inner.platform());
            EXPECT_EQ(&vcl::CurrentPlatform(), &inner.platform());
        }
        EXPECT_EQ(&vcl::CurrentPlatform(), &outer.platform()) << "the inner scope put back the outer one";
        {
            // Making the application is enough to change the current platform; no scope is
            // involved.
            vcl::TApplication application(program.platform());
            EXPECT_EQ(&vcl::CurrentPlatform(), &program.platform());
        }
        EXPECT_EQ(&vcl::CurrentPlatform(), &program.platform()) << "the application's outlives it";
    }
    EXPECT_EQ(&vcl::CurrentPlatform(), before);
}

// The members are made in the order they are declared, and the later ones need the earlier: the
// host has the machine, the hands work on that machine, and the application takes the host's
// platform. They go in reverse, so the application ends while its platform still exists. Keep it
// last.
class ApplicationErrors : public ::testing::Test {
protected:
    void SetUp() override {
        // The classes have to be known before a form text that names TButton is read.
        vcl::RegisterControlClasses();
        // The title is the caption expected on the error boxes.
        application_.SetTitle("Velmora");
    }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    sim::SimWindowManager& windows_ = host_->machine()->windowManager();
    hands::SimHands hands_{*host_->machine()};
    hands::SimUser& user_ = hands_.user();
    hands::SimMessageBoxes& boxes_ = hands_.messageBoxes();
    vcl::TApplication application_{host_->platform()};
};

TEST_F(ApplicationErrors, AHandlersErrorEndsInTheStandardBoxAndTheProgramGoesOn) {
    // The box closes the error's text with a full stop, as the last row shows, whose error is
    // given none. The first row ends in a bracket and gets no full stop.
    const struct {
        std::function<void()> raise;
        std::string text;
    } cases[] = {
        {[] { throw base::EStringListError(0); }, "Indice de liste hors limites (0)"},
        {[] { throw base::EFOpenError("C:\\a.jpg"); }, "Impossible d'ouvrir le fichier C:\\a.jpg."},
        {[] { throw base::EJPEG(53); }, "Erreur JPEG #53."},
        {[] { throw base::EOutOfResources("Pas assez de timers disponibles"); }, "Pas assez de timers disponibles."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TErrorForm form(c.raise);
        form.Show();
        // The record grows from row to row, so each case counts from where the one before stopped.
        const size_t before = boxes_.MessageBoxes().size();
        // True although the handler throws: the error ends in the box and doesn't come out of the
        // click.
        ASSERT_TRUE(user_.Click(form.Button1->Handle(), {5, 5}));
        ASSERT_EQ(boxes_.MessageBoxes().size(), before + 1);
        const auto& box = boxes_.MessageBoxes().back();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, "Velmora");
        EXPECT_EQ(box.flags, kMbOk | kMbIconError);
        EXPECT_EQ(box.owner, application_.Handle());
        // After OK the window takes clicks again.
        EXPECT_TRUE(user_.Click(form.Button1->Handle(), {5, 5}));
        // The handler throws again, so a second box shows that the click reached it and that the
        // form wasn't left disabled.
        EXPECT_EQ(boxes_.MessageBoxes().size(), before + 2);
    }
}

TEST_F(ApplicationErrors, AnErrorInOnCreateIsShownAndTheFormIsMadeAllTheSame) {
    std::vector<int> steps;
    testing_support::TDesignedForm form("TFailingForm", "object F: TFailingForm\n OnCreate = FormCreate\nend",
                                        {{"FormCreate", [&steps](vcl::TComponent*) {
                                              // Recorded before the throw, so the test can tell
                                              // that the handler ran, and ran once.
                                              steps.push_back(1);
                                              throw base::EFOpenError("x");
                                          }}});
    EXPECT_EQ(steps, std::vector<int>{1});
    ASSERT_EQ(boxes_.MessageBoxes().size(), 1u);
    EXPECT_EQ(boxes_.MessageBoxes()[0].text, "Impossible d'ouvrir le fichier x.");
    EXPECT_EQ(application_.MainForm(), &form) << "the first form still becomes the main form";
}

TEST_F(ApplicationErrors, ClosingTheMainFormEndsTheMessageLoop) {
    // The first form made becomes the main form, so main has to be declared before other.
    TErrorForm main([] {});
    TErrorForm other([] {});
    main.Show();
    other.Show();
    other.Close();
    EXPECT_FALSE(windows_.IsWindowVisible(other.Handle())) << "another form's close only hides it";
    EXPECT_TRUE(windows_.IsWindow(other.Handle()));
    user_.CloseFromTitleBar(main.Handle());
    application_.Run();  // returns at once: the quit message is waiting
    EXPECT_TRUE(application_.Terminated());
}

}  // namespace

// The application window as Windows and the user reach it: the commands of
// its taskbar button, the program's activation, log-off, and errors that
// escape the loop itself.
namespace {

class ApplicationWindow : public ApplicationErrors {
protected:
    // Runs the loop; each time it would wait, the next step plays the user.
    void RunSteps(std::vector<std::function<void()>> steps) { RunSteps(application_, std::move(steps)); }
    // Control goes back and forth: Run handles messages until none are left, the idle hook plays
    // one step, and the loop takes up what that step caused. The last step has to end the program.
    // If it doesn't, the hook records a failure and posts a quit message, so the test fails
    // instead of waiting for ever.
    void RunSteps(vcl::TApplication& application, std::vector<std::function<void()>> steps) {
        size_t next = 0;
        user_.OnIdle([&] {
            if (next < steps.size()) {
                // next moves on before the step runs, so a step that waits for messages itself
                // gets the following step and not itself again.
                steps[next++]();
                windows_.PostMessage(application.Handle(), kWmNull, 0, 0);  // a step may post nothing
                return;
            }
            ADD_FAILURE() << "the loop goes on after the last step";
            windows_.PostQuitMessage(1);
        });
        application.Run();
        // Catches the opposite failure, a loop that ends before the steps are all played.
        EXPECT_EQ(next, steps.size());
    }
    bool Shown(WindowHandle hwnd) { return windows_.IsWindowVisible(hwnd); }
};

TEST_F(ApplicationWindow, TheTaskbarButtonsCloseIsTheMainFormsClose) {
    const struct {
        const char* how;
        std::function<bool(WindowHandle)> close;
    } ways[] = {
        {"Close of the button's menu", [&](WindowHandle app) { return user_.TaskbarCommand(app, kScClose); }},
        {"WM_CLOSE", [&](WindowHandle app) { return windows_.PostMessage(app, kWmClose, 0, 0); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // A close ends the application for good, so each way gets a fresh one. The forms are made
        // after it, so that main becomes its main form and not that of the fixture's application.
        vcl::TApplication application(host_->platform());
        TErrorForm main([] {});
        TErrorForm other([] {});
        int closes = 0;
        // Leaves the close action as it is, so the closes are counted without being changed.
        main.OnClose = [&](vcl::TComponent*, vcl::TCloseAction&) { ++closes; };
        RunSteps(application, {[&] {
                     EXPECT_TRUE(Shown(application.Handle())) << "the taskbar button comes with the main form";
                     other.Show();
                     EXPECT_TRUE(way.close(application.Handle()));
                 }});
        EXPECT_TRUE(application.Terminated());
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(Shown(main.Handle()));
        // The default handling of WM_CLOSE destroys the window, so the application has to take the
        // message itself and turn it into the main form's close.
        EXPECT_TRUE(windows_.IsWindow(main.Handle())) << "the default procedure didn't destroy the forms";
        EXPECT_TRUE(windows_.IsWindow(application.Handle()));
        EXPECT_TRUE(boxes_.MessageBoxes().empty());
    }
}

// The two ways arrive differently: the first as a command from the button's menu, the second as a
// bare change of the window's state with no command before it. Both have to hide the forms and
// fire OnMinimize once.
TEST_F(ApplicationWindow, MinimisingWhicheverWayIsTheApplicationsMinimise) {
    const struct {
        const char* how;
        std::function<void(WindowHandle)> minimise;
    } ways[] = {
        {"Minimize of the taskbar button", [&](WindowHandle app) { user_.TaskbarCommand(app, kScMinimize); }},
        {"another program's ShowWindow", [&](WindowHandle app) { windows_.ShowWindow(app, kSwMinimize); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        vcl::TApplication application(host_->platform());
        TErrorForm main([] {});
        int minimised = 0, restored = 0;
        application.OnMinimize = [&](vcl::TComponent*) { ++minimised; };
        application.OnRestore = [&](vcl::TComponent*) { ++restored; };
        const WindowHandle app = application.Handle();
        // The effect of each step is checked in the next one, after the loop has handled what the
        // step caused.
        RunSteps(application, {
                                  [&] { way.minimise(app); },
                                  [&] {
                                      EXPECT_TRUE(windows_.IsIconic(app));
                                      EXPECT_FALSE(Shown(main.Handle())) << "the forms go with the application";
                                      EXPECT_EQ(minimised, 1);
                                      user_.TaskbarCommand(app, kScRestore);
                                  },
                                  [&] {
                                      EXPECT_FALSE(windows_.IsIconic(app));
                                      EXPECT_TRUE(Shown(main.Handle()));
                                      EXPECT_EQ(restored, 1);
                                      // Still 1: the restore mustn't pass for another minimise.
                                      EXPECT_EQ(minimised, 1);
                                      // Closing the main form ends the loop, as RunSteps expects
                                      // of its last step.
                                      main.Close();
                                  },
                              });
    }
}

TEST_F(ApplicationWindow, OnActivateFiresWhenTheUserComesBackFromAnotherProgram) {
    TErrorForm main([] {});
    TErrorForm other([] {});
    int activations = 0;
    application_.OnActivate = [&](vcl::TComponent*) { ++activations; };
    main.Show();
    EXPECT_EQ(activations, 1) << "from nothing of ours to the main form";
    // Showing other makes it the active window, so the switch to main below is a real change
    // between two windows of the program.
    other.Show();
    EXPECT_TRUE(user_.SwitchTo(main.Handle()));
    EXPECT_EQ(activations, 1) << "between two windows of the program";
    user_.SwitchToOtherProgram();
    EXPECT_TRUE(user_.SwitchTo(other.Handle()));
    EXPECT_EQ(activations, 2) << "any of its windows, not only the application window";
    // The handler refers to a local of this test, while the application belongs to the fixture and
    // outlives it, so the handler is taken off before that local goes.
    application_.OnActivate = nullptr;
}

// WM_ENDSESSION is sent while the loop waits for a posted message.
TEST_F(ApplicationWindow, ALogOffStopsTheLoopAtOnce) {
    TErrorForm main([] {});
    RunSteps({[&] {
        // A nonzero answer lets the log-off go ahead.
        EXPECT_NE(windows_.SendMessage(application_.Handle(), kWmQueryEndSession, 0, 0), 0);
        // The 1 says that the session really ends; 0 would mean that the log-off was called off.
        windows_.SendMessage(application_.Handle(), kWmEndSession, 1, 0);
    }});
    EXPECT_TRUE(application_.Terminated());
}

// Enter on a button runs its handler from the loop itself, outside any window procedure.
TEST_F(ApplicationWindow, AnErrorFromTheLoopItselfEndsInTheErrorBoxAndTheLoopGoesOn) {
    TErrorForm main([] { throw base::EFOpenError("C:\\a.jpg"); });
    RunSteps({
        [&] {
            // The focus goes to the button first, as it would be when a user presses Enter on it.
            windows_.SetFocus(main.Button1->Handle());
            windows_.PostMessage(main.Button1->Handle(), kWmKeyDown, kVkReturn, 1);
        },
        [&] {
            // A failed ASSERT leaves only this lambda, so main would stay open; the idle hook's
            // own quit message then ends the loop.
            ASSERT_EQ(boxes_.MessageBoxes().size(), 1u);
            EXPECT_EQ(boxes_.MessageBoxes()[0].text, "Impossible d'ouvrir le fichier C:\\a.jpg.");
            main.Close();
        },
    });
}

// Windows disables only the box's owner, the application window.
TEST_F(ApplicationWindow, TheErrorBoxIsModalForEveryShownForm) {
    TErrorForm main([] { throw base::EFOpenError("x"); });
    TErrorForm other([] {});
    int otherClicks = 0;
    other.Button1->OnClick = [&](vcl::TComponent*) { ++otherClicks; };
    main.Show();
    other.Show();
    // Runs while the box is open, and what it returns is the button that the user presses.
    boxes_.OnMessageBox([&](const hands::MessageBoxCall&) {
        EXPECT_FALSE(windows_.IsWindowEnabled(main.Handle()));
        EXPECT_FALSE(windows_.IsWindowEnabled(other.Handle()));
        // False means that the disabled window didn't take the click.
        EXPECT_FALSE(user_.Click(main.Button1->Handle(), {5, 5}));
        EXPECT_FALSE(user_.Click(other.Button1->Handle(), {5, 5}));
        return kIdOk;
    });
    // The click comes back only after the box has been answered, so the checks below see the state
    // after OK.
    ASSERT_TRUE(user_.Click(main.Button1->Handle(), {5, 5}));
    EXPECT_EQ(boxes_.MessageBoxes().size(), 1u) << "no second box behind the first";
    EXPECT_EQ(otherClicks, 0);
    EXPECT_TRUE(windows_.IsWindowEnabled(main.Handle()));
    EXPECT_TRUE(user_.Click(other.Button1->Handle(), {5, 5})) << "after OK";
    EXPECT_EQ(otherClicks, 1);
}

}  // namespace
