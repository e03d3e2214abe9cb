// A list or combo box that has no room for another line (LB_ERRSPACE /
// CB_ERRSPACE, as when memory runs out): adding to it raises the class
// library's insert error, which ends in the standard error box, and the
// lines already there stay.
#include <gtest/gtest.h>

#include <memory>

#include "base/exceptions.h"
#include "platform/sim/machine.h"
#include "tests/hands/sim_hands.h"
#include "tests/support/designed_form.h"
#include "tests/support/expect_error.h"
#include "tests/support/test_host.h"
#include "vcl/application.h"
#include "vcl/registration.h"
#include "vcl/stdctrls.h"

namespace {

const char kDesign[] =
    R"(object FullListForm: TFullListForm
  ClientWidth = 300
  ClientHeight = 200
  object ListBox1: TListBox
    Left = 10
    Top = 10
    Width = 200
    Height = 65
    ItemHeight = 13
    MultiSelect = True
    ExtendedSelect = True
  end
  object ComboBox1: TComboBox
    Left = 10
    Top = 90
    Width = 200
    Height = 21
  end
end
)";

const char kInsertError[] = "Impossible d'insérer une ligne";

TEST(FullList, AddingALineWithoutRoomRaisesTheInsertErrorAndKeepsTheLines) {
    const auto host = testing_support::TestHost::Make();
    vcl::TApplication application(host->platform());
    vcl::RegisterControlClasses();
    testing_support::TDesignedForm form("TFullListForm", kDesign);
    form.Handle();
    auto* list = form.Field<vcl::TListBox>("ListBox1");
    auto* combo = form.Field<vcl::TComboBox>("ComboBox1");
    list->Add("C:\\a.jpg");
    combo->Add("C:\\Images");
    hands::SimWindowFailures failures(host->machine()->windowManager());
    failures.FailStringAdds(true);
    using testing_support::RaisesError;
    EXPECT_TRUE(RaisesError<base::EOutOfResources>([&] { list->Add("C:\\b.jpg"); }, kInsertError));
    EXPECT_TRUE(RaisesError<base::EOutOfResources>([&] { combo->Add("C:\\Photos"); }, kInsertError));
    failures.FailStringAdds(false);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Item(0), "C:\\a.jpg");
    EXPECT_EQ(combo->Count(), 1);
    list->Add("C:\\b.jpg");
    EXPECT_EQ(list->Count(), 2);
}

}  // namespace
