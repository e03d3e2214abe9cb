// The window's context menu on the simulated Windows: where it opens, the
// entries and their access keys, and the picked entry's handler.
#include <gtest/gtest.h>

#include "platform/sim/machine.h"
#include "tests/hands/sim_hands.h"
#include "tests/support/designed_form.h"
#include "tests/support/test_host.h"
#include "vcl/application.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/registration.h"
#include "vcl/stdctrls.h"

namespace {

using namespace platform;
using testing_support::TestHost;

// Runs a form's context menu on a simulated machine, from the right click to the picked entry's
// handler. The form is built from the text design below, whose three entries share one handler, so
// only the sender's name in the log tells them apart. Each test gets a fresh machine and a shown
// form, sends clicks through the simulated user, then reads the recorded popups and the form's
// log.
constexpr char kMenuFormDesign[] = R"(object MenuForm: TMenuForm
  Left = 100
  Top = 100
  ClientWidth = 200
  ClientHeight = 100
  PopupMenu = PopupMenu1
  object Button1: TButton
    Left = 10
    Top = 10
    Width = 50
    Height = 20
  end
  object ComboBox1: TComboBox
    Left = 10
    Top = 40
    Width = 100
    Height = 21
  end
  object PopupMenu1: TPopupMenu
    object Imageauhasard1: TMenuItem
      Caption = 'Image au hasard'
      OnClick = Picked
    end
    object APropos1: TMenuItem
      Caption = 'A Propos'
      OnClick = Picked
    end
    object Fermer1: TMenuItem
      Caption = 'Fermer'
      OnClick = Picked
    end
  end
end
)";

struct PickLog {
    std::vector<std::string> picked;
};

// Every entry's handler notes which entry was picked. The log is a base made
// before the form, so that it is there while the design is read.
class TMenuForm : public PickLog, public testing_support::TDesignedForm {
public:
    // The key must match the name the design gives in its OnClick lines.
    TMenuForm()
        : TDesignedForm("TMenuForm", kMenuFormDesign,
                        {{"Picked", [this](vcl::TComponent* sender) { picked.push_back(sender->Name()); }}}) {}
};

class PopupMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the form, whose design names control classes. It runs again for each test
        // in the process.
        vcl::RegisterControlClasses();
        form_ = std::make_unique<TMenuForm>();
        form_->Show();
    }
    vcl::TWinControl* Control(const std::string& name) {
        // The cast is unchecked, so the name must belong to a windowed control. PopupMenu1 isn't
        // one.
        return static_cast<vcl::TWinControl*>(form_->Field<vcl::TComponent>(name));
    }

    // Order matters: the references and the application below are made from this host, and reverse
    // destruction ends the form first and the host last.
    std::unique_ptr<TestHost> host_ = TestHost::Make();
    sim::SimWindowManager& windows_ = host_->machine()->windowManager();
    hands::SimHands hands_{*host_->machine()};
    hands::SimUser& user_ = hands_.user();
    hands::SimPopupMenus& menus_ = hands_.popupMenus();
    vcl::TApplication application_{host_->platform()};
    std::unique_ptr<TMenuForm> form_;
};

TEST_F(PopupMenu, ARightClickOnTheWindowOpensItAtThePointerWithAccessKeys) {
    // Set before the click, as it supplies the pick: index 1 is "A Propos".
    menus_.OnPopupMenu([](const sim::PopupMenuCall& call) { return call.items[1].id; });
    // The design gives the button no menu of its own, so the form's opens. Button-relative 5,5 is
    // 15,15 in the form's client area.
    ASSERT_TRUE(user_.RightClick(Control("Button1")->Handle(), {5, 5}));
    ASSERT_EQ(menus_.PopupMenus().size(), 1u);
    const auto& call = menus_.PopupMenus()[0];
    std::vector<std::string> texts;
    for (const auto& item : call.items) texts.push_back(item.text);
    // The design's captions have no ampersands.
    EXPECT_EQ(texts, (std::vector<std::string>{"&Image au hasard", "&A Propos", "&Fermer"}));
    Point expected{5, 5};
    windows_.ClientToScreen(Control("Button1")->Handle(), expected);
    EXPECT_EQ(call.at.x, expected.x);
    EXPECT_EQ(call.at.y, expected.y);
    EXPECT_EQ(form_->picked, (std::vector<std::string>{"APropos1"}));
    EXPECT_EQ(host_->machine()->menus().LiveMenus(), 0u) << "the menu is destroyed after use";
}

TEST_F(PopupMenu, DismissingItRunsNothing) {
    // No pick was set up. The point is clear of both controls, which end at x 60 and 110.
    user_.RightClick(form_->Handle(), {150, 80});
    EXPECT_EQ(menus_.PopupMenus().size(), 1u);
    EXPECT_TRUE(form_->picked.empty());
}

TEST_F(PopupMenu, TheComboBoxsTextFieldKeepsTheSystemsOwnMenu) {
    auto* combo = static_cast<vcl::TComboBox*>(Control("ComboBox1"));
    const WindowHandle edit = windows_.GetDlgItem(combo->Handle(), 1001);
    // Without the field, an empty popup list would prove nothing.
    ASSERT_NE(edit, 0u);
    user_.RightClick(edit, {3, 3});
    EXPECT_TRUE(menus_.PopupMenus().empty());
}

TEST_F(PopupMenu, AFormLosesItsMenuWhenTheMenuGoes) {
    delete form_->Field<vcl::TComponent>("PopupMenu1");
    EXPECT_EQ(form_->PopupMenu(), nullptr);
    // The same point opens a menu in the dismissal test, so here only the deletion accounts for
    // none.
    user_.RightClick(form_->Handle(), {150, 80});
    EXPECT_TRUE(menus_.PopupMenus().empty());
}

}  // namespace
