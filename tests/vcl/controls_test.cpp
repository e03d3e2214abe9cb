// The standard controls on the platform's windows, driven through their own
// messages (BM_CLICK is what a click does), on either backend.
#include <gtest/gtest.h>

#include <cctype>

#include "tests/support/designed_form.h"
#include "tests/support/test_host.h"
#include "vcl/application.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/registration.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"

namespace {

using namespace platform;
using testing_support::TestHost;

// UTF-8 whatever the build, as the design files are.
const char kDesign[] =
    u8R"(object TestForm: TTestForm
  Left = 100
  Top = 120
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu, biMinimize]
  Caption = 'Essai é'
  ClientWidth = 300
  ClientHeight = 200
  object Button1: TButton
    Left = 10
    Top = 10
    Width = 75
    Height = 25
    Caption = 'Valider'
    TabOrder = 0
    OnClick = Clicked
  end
  object CheckBox1: TCheckBox
    Left = 10
    Top = 40
    Width = 120
    Height = 17
    Caption = 'Case'
    OnClick = Clicked
  end
  object RadioButton1: TRadioButton
    Left = 10
    Top = 60
    Width = 60
    Height = 17
    Caption = 'Centre'
    OnClick = Clicked
  end
  object RadioButton3: TRadioButton
    Left = 80
    Top = 60
    Width = 60
    Height = 17
    Caption = 'Etirer'
    Checked = True
    OnClick = Clicked
  end
  object ListBox1: TListBox
    Left = 10
    Top = 80
    Width = 200
    Height = 65
    ItemHeight = 13
    MultiSelect = True
    ExtendedSelect = True
  end
  object ComboBox1: TComboBox
    Left = 10
    Top = 150
    Width = 200
    Height = 21
  end
  object Panel1: TPanel
    Left = 220
    Top = 40
    Width = 70
    Height = 60
    object Image1: TImage
      Left = 5
      Top = 5
      Width = 60
      Height = 50
      Transparent = True
    end
    object Image2: TImage
      Left = 10
      Top = 10
      Width = 30
      Height = 20
      Cursor = crHandPoint
      Stretch = True
      OnClick = Clicked
    end
    object Label1: TLabel
      Left = 5
      Top = 45
      Width = 40
      Height = 13
      Caption = 'Affichage:'
      Font.Color = clBlue
      Font.Style = [fsBold, fsUnderline]
    end
  end
  object SpinEdit1: TSpinEdit
    Left = 220
    Top = 10
    Width = 41
    Height = 22
    MaxValue = 120
    MinValue = 1
    Value = 15
  end
end
)";

// Names in the order of the clicks. Tests compare the whole vector, so a handler that runs twice
// or out of turn shows up too.
struct ClickLog {
    std::vector<std::string> clicks;
};

// Every control's click handler notes which control was clicked. The log is
// a base made before the form, so that it is there while the design is read.
class TTestForm : public ClickLog, public testing_support::TDesignedForm {
public:
    // One handler serves every OnClick in the design under the name "Clicked", and the sender's
    // name tells the controls apart. Image1 has no OnClick, so a click on it leaves no entry.
    TTestForm()
        : TDesignedForm("TTestForm", kDesign,
                        {{"Clicked", [this](vcl::TComponent* sender) { clicks.push_back(sender->Name()); }}}) {}
};

class Controls : public ::testing::Test {
protected:
    // Registration comes first because the design names its control classes only as text. Handle()
    // is called for its effect: the tests need the form's window to send messages to.
    void SetUp() override {
        vcl::RegisterControlClasses();
        form_ = std::make_unique<TTestForm>();
        form_->Handle();
    }
    // Runs before the fixture's members are destroyed, so the form goes while application_ and
    // host_ still exist.
    void TearDown() override { form_.reset(); }

    WindowManager& w() { return host_->platform().windowManager; }
    // Takes a TWinControl since it needs a window handle. An image has none, so its test sends
    // mouse messages to the panel instead.
    void UserClick(vcl::TWinControl* c) { testing_support::PressButton(w(), c->Handle()); }

    // The order of these members matters: application_ is built from host_'s platform, and
    // destruction runs in reverse, so host_ outlasts both the application and the form.
    std::unique_ptr<TestHost> host_ = TestHost::Make();
    vcl::TApplication application_{host_->platform()};
    std::unique_ptr<TTestForm> form_;
};

TEST_F(Controls, TheDesignMakesEveryControlWithItsPlaceAndText) {
    Rect client;
    ASSERT_TRUE(w().GetClientRect(form_->Handle(), client));
    // The design's ClientWidth and ClientHeight measure the area inside the frame, so they are
    // compared with the client rectangle and not the outer one.
    EXPECT_EQ(client.Width(), 300);
    EXPECT_EQ(client.Height(), 200);
    EXPECT_EQ(w().GetWindowText(form_->Handle()), "Essai é");
    auto* button = form_->Field<vcl::TButton>("Button1");
    EXPECT_EQ(w().GetWindowText(button->Handle()), "Valider");
    EXPECT_EQ(w().GetParent(button->Handle()), form_->Handle());
    Rect r;
    // GetWindowRect answers in screen coordinates, so only the size is compared with the design,
    // not Left and Top.
    w().GetWindowRect(button->Handle(), r);
    EXPECT_EQ(r.Width(), 75);
    EXPECT_EQ(r.Height(), 25);
    std::string listClass = w().GetClassName(form_->Field<vcl::TListBox>("ListBox1")->Handle());
    // toupper is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    for (char& c : listClass) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(listClass, "LISTBOX");  // Windows answers "ListBox"
    // The expected bits follow from the design: biMinimize is listed in BorderIcons and biMaximize
    // isn't, and bsSingle is a border that can't be dragged.
    const auto style = static_cast<uint32_t>(w().GetWindowLong(form_->Handle(), kGwlStyle));
    EXPECT_TRUE(style & kWsMinimizeBox);
    EXPECT_FALSE(style & kWsMaximizeBox) << "the window can't be maximised";
    EXPECT_FALSE(style & kWsThickFrame) << "nor resized";
    EXPECT_TRUE(form_->clicks.empty()) << "nothing clicked while the design was read";
}

TEST_F(Controls, AButtonClickRunsItsHandler) {
    UserClick(form_->Field<vcl::TButton>("Button1"));
    EXPECT_EQ(form_->clicks, (std::vector<std::string>{"Button1"}));
}

TEST_F(Controls, ACheckBoxClicksOnEveryChangeOfItsState) {
    auto* box = form_->Field<vcl::TCheckBox>("CheckBox1");
    UserClick(box);
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(testing_support::ButtonChecked(w(), box->Handle()));
    box->SetChecked(false);  // by the program
    box->SetChecked(false);  // the state it has: nothing
    EXPECT_FALSE(testing_support::ButtonChecked(w(), box->Handle()));
    // The user's press gives the first entry and the first SetChecked(false) the second; the
    // repeated call changes nothing and adds none.
    EXPECT_EQ(form_->clicks, (std::vector<std::string>{"CheckBox1", "CheckBox1"}));
}

TEST_F(Controls, ARadioButtonClicksOnlyWhenItTurnsOn) {
    auto* centre = form_->Field<vcl::TRadioButton>("RadioButton1");
    auto* stretch = form_->Field<vcl::TRadioButton>("RadioButton3");
    EXPECT_TRUE(stretch->Checked());
    UserClick(stretch);  // already checked: nothing
    // This also shows that Checked = True in the design ran no OnClick, as the log hasn't been
    // cleared since the form was made.
    EXPECT_TRUE(form_->clicks.empty());
    UserClick(centre);
    EXPECT_TRUE(centre->Checked());
    EXPECT_FALSE(stretch->Checked());
    EXPECT_FALSE(testing_support::ButtonChecked(w(), stretch->Handle()));
    EXPECT_EQ(form_->clicks, (std::vector<std::string>{"RadioButton1"}));
    centre->SetChecked(false);  // unchecking runs no handler
    EXPECT_EQ(form_->clicks.size(), 1u);
}

TEST_F(Controls, AListBoxsCurrentItemIsItsCaret) {
    auto* list = form_->Field<vcl::TListBox>("ListBox1");
    // ItemIndex is 0 even with no items, so it can't tell an empty list from one whose first item
    // is current; Count can. The combo box answers -1 instead.
    EXPECT_EQ(list->ItemIndex(), 0) << "an empty list's caret";
    for (const char* p : {"C:\\a.jpg", "C:\\b.bmp", "C:\\c.jpeg"}) list->Add(p);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Item(2), "C:\\c.jpeg");
    // Three items have indexes 0 to 2, so 3 is the first out of range. Reading it throws, whereas
    // SetItemIndex(3) below is ignored.
    EXPECT_THROW(list->Item(3), base::EStringListError);
    list->SetItemIndex(2);
    EXPECT_EQ(list->ItemIndex(), 2);
    list->SetItemIndex(3);
    list->SetItemIndex(-1);
    EXPECT_EQ(list->ItemIndex(), 2) << "indexes outside the list are refused";
    // ItemHeight is 13, so y = 1 lies in row 0 and y = 14 in row 1. y = 60 would be row 4, past
    // the three items: the result is then Count or more, not -1, so a caller has to compare it
    // with Count.
    EXPECT_EQ(list->ItemFromPoint(5, 1), 0);
    EXPECT_EQ(list->ItemFromPoint(5, 14), 1);
    EXPECT_GE(list->ItemFromPoint(5, 60), list->Count()) << "below the last item";
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
}

TEST_F(Controls, AComboBoxsCurrentEntryIsItsSelection) {
    auto* combo = form_->Field<vcl::TComboBox>("ComboBox1");
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->Add("C:\\Images");
    combo->Add("D:\\");
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "D:\\");
    combo->Delete(1);
    EXPECT_EQ(combo->Count(), 1);
    EXPECT_THROW(combo->Delete(5), base::EStringListError);
    combo->Clear();
    EXPECT_EQ(combo->Count(), 0);
    EXPECT_EQ(combo->Text(), "");
}

// A control without a window is clicked through its parent's window: a press
// and a release over the same control.
TEST_F(Controls, AnImageIsClickedThroughItsPanel) {
    auto* panel = form_->Field<vcl::TPanel>("Panel1");
    auto* image2 = form_->Field<vcl::TImage>("Image2");
    EXPECT_EQ(image2->Parent(), panel);
    EXPECT_TRUE(image2->Stretch());
    EXPECT_TRUE(form_->Field<vcl::TLabel>("Label1")->Font().underline);
    // Points are in the panel's client coordinates. Image2 covers x 10 to 39 and y 10 to 29, so
    // (12, 12) and (30, 25) are inside it. Image1 covers x 5 to 64 and y 5 to 54, so (7, 7) and
    // (60, 40) fall on Image1 alone.
    const struct {
        int downX, downY, upX, upY;
        bool clicked;
    } cases[] = {
        {12, 12, 30, 25, true},   // inside Image2, which lies above Image1
        {7, 7, 7, 7, false},      // Image1 only: it has no handler
        {12, 12, 60, 40, false},  // released elsewhere
        {60, 40, 12, 12, false},  // pressed elsewhere
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.downX) + "," + std::to_string(c.downY));
        form_->clicks.clear();
        w().SendMessage(panel->Handle(), kWmLButtonDown, kMkLButton, MakeLParam(c.downX, c.downY));
        // wParam tells which buttons are still down, so it is 0 on the release.
        w().SendMessage(panel->Handle(), kWmLButtonUp, 0, MakeLParam(c.upX, c.upY));
        EXPECT_EQ(form_->clicks, c.clicked ? std::vector<std::string>{"Image2"} : std::vector<std::string>{});
    }
}

TEST_F(Controls, ASpinEditReadsItsTextAndKeepsItInRangeWhenTheFocusLeaves) {
    auto* spin = form_->Field<vcl::TSpinEdit>("SpinEdit1");
    EXPECT_EQ(spin->Text(), "15");
    EXPECT_EQ(spin->Value(), 15);
    // The design allows 1 to 120. Value() reads the typed text without limiting it: "500" reads as
    // 500 until the focus leaves, and then the text becomes "120". Text that is no number reads as
    // the minimum, 1, and stays as typed.
    const struct {
        const char* typed;
        int value;         // as read before the focus leaves
        const char* kept;  // the text after it left
    } cases[] = {{"500", 500, "120"}, {"0", 0, "1"}, {"-3", -3, "1"}, {"", 1, ""}, {"abc", 1, "abc"}, {"42", 42, "42"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.typed + "'");
        w().SetWindowText(spin->Handle(), c.typed);
        EXPECT_EQ(spin->Value(), c.value);
        w().SendMessage(spin->Handle(), kWmKillFocus, 0, 0);
        EXPECT_EQ(spin->Text(), c.kept);
    }
    spin->SetValue(119);
    // From 119 the first key gives 120 and the second would give 121, so it is the second that
    // meets the maximum.
    w().SendMessage(spin->Handle(), kWmKeyDown, kVkUp, 0);
    w().SendMessage(spin->Handle(), kWmKeyDown, kVkUp, 0);
    EXPECT_EQ(spin->Value(), 120) << "the arrow keys stop at the maximum";
    w().SendMessage(spin->Handle(), kWmKeyDown, kVkDown, 0);
    EXPECT_EQ(spin->Value(), 119);
    spin->SetValue(1000);
    EXPECT_EQ(spin->Text(), "120") << "the program's value is brought into range at once";
}

}  // namespace
