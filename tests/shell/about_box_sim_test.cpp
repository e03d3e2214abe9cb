// The About box on the simulated Windows: its link, its button, its close box.
#include <gtest/gtest.h>

#include "platform/sim/machine.h"
#include "shell/Unit3.h"
#include "tests/hands/sim_hands.h"
#include "tests/support/test_host.h"
#include "vcl/application.h"
#include "vcl/registration.h"

namespace {

using namespace platform;
using testing_support::TestHost;

// Members are built in the order they are declared: the host first, then the references into its
// simulated machine, then the application on the host's platform. box_ is declared last, so it is
// destroyed before the application it was given and before the machine that holds its window.
class AboutBox : public ::testing::Test {
protected:
    void SetUp() override {
        vcl::RegisterControlClasses();
        box_ = std::make_unique<shell::TForm3>(&application_);
    }
    bool Shown() { return windows_.IsWindowVisible(box_->Handle()); }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    sim::SimWindowManager& windows_ = host_->machine()->windowManager();
    hands::SimHands hands_{*host_->machine()};
    hands::SimUser& user_ = hands_.user();
    hands::SimMessageBoxes& boxes_ = hands_.messageBoxes();
    hands::ShellRecord& shellRecord_ = hands_.records().shell();
    vcl::TApplication application_{host_->platform()};
    std::unique_ptr<shell::TForm3> box_;
};

TEST_F(AboutBox, IsMadeHiddenAndItsButtonOrCloseBoxOnlyHidesIt) {
    EXPECT_FALSE(Shown());
    // Two rounds, so the box is shown again after the button has hidden it: round 0 closes it with
    // Button1, round 1 with the title bar's close box.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        box_->Show();
        EXPECT_TRUE(Shown());
        if (round == 0)
            ASSERT_TRUE(user_.Click(box_->Button1->Handle(), {5, 5}));
        else
            ASSERT_TRUE(user_.CloseFromTitleBar(box_->Handle()));
        EXPECT_FALSE(Shown());
        EXPECT_TRUE(windows_.IsWindow(box_->Handle())) << "hidden, not destroyed";
    }
}

TEST_F(AboutBox, ItsLinkOpensTheAuthorsAddress) {
    box_->Show();
    auto* link = box_->Label2;
    // The click goes to the form's window, at a point in its client area two pixels inside the
    // label's corner.
    ASSERT_TRUE(user_.Click(box_->Handle(), {link->Left() + 2, link->Top() + 2}));
    ASSERT_EQ(shellRecord_.ShellExecutes().size(), 1u);
    const auto& call = shellRecord_.ShellExecutes()[0];
    EXPECT_EQ(call.hwnd, box_->Handle());
    EXPECT_EQ(call.operation, "Open");
    EXPECT_EQ(call.file, "https://velmora.example/");
    EXPECT_EQ(call.parameters, "");
    EXPECT_EQ(call.directory, "");
    EXPECT_EQ(call.showCommand, 10);
    // When the system can't open it nothing is reported.
    shellRecord_.SetShellExecuteResult(2);
    // ShellExecute reports success with a value above 32, so the 2 set here stands for a failure.
    user_.Click(box_->Handle(), {link->Left() + 2, link->Top() + 2});
    EXPECT_TRUE(boxes_.MessageBoxes().empty());
    EXPECT_TRUE(Shown());
}

TEST_F(AboutBox, ShownItHasTheFocusOnFermerAndEnterClosesIt) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        box_->Show();
        EXPECT_EQ(windows_.GetFocus(), box_->Button1->Handle());
        // Posted, not sent, so the key waits in the queue until ProcessMessages takes it through
        // the application's loop.
        windows_.PostMessage(windows_.GetFocus(), kWmKeyDown, kVkReturn, 1);
        application_.ProcessMessages();
        EXPECT_FALSE(Shown());
    }
    box_->Show();
    user_.PressKey(kVkSpace);
    EXPECT_FALSE(Shown()) << "Space presses the button too";
}

TEST_F(AboutBox, ThePointerIsTheHandOverTheLinkOnly) {
    box_->Show();
    const auto* link = box_->Label2;
    ASSERT_TRUE(user_.MoveMouse(box_->Handle(), {link->Left() + 2, link->Top() + 2}));
    EXPECT_EQ(windows_.GetCursor(), windows_.LoadCursor(kIdcHand));
    // The pointer comes straight from the link, so the arrow must be put back and not merely left
    // as it was.
    ASSERT_TRUE(user_.MoveMouse(box_->Handle(), {box_->Label1->Left() + 2, box_->Label1->Top() + 2}));
    EXPECT_EQ(windows_.GetCursor(), windows_.LoadCursor(kIdcArrow));
}

}  // namespace
