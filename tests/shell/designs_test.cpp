// The windows' design files as the class library reads them: every class and
// property known, every event bound to a handler of the window's name, and
// the controls where the window's layout puts them.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "shell/designs.h"
#include "shell/program.h"
#include "tests/support/designed_form.h"
#include "tests/support/test_host.h"
#include "vcl/application.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/registration.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"
#include "vcl/timer.h"

namespace {

using namespace platform;
using testing_support::TestHost;

// A window that knows the handler names of the real one and records calls.
class TRecordingForm : public testing_support::TDesignedForm {
public:
    // Each name goes into both maps, since the set doesn't say which signature its event has. The
    // recorders keep a reference to `calls`, so the vector must be declared before the form and
    // outlive it.
    TRecordingForm(const char* className, const std::set<std::string>& handlers, const std::string& design,
                   std::vector<std::string>& calls)
        : TDesignedForm(className, design, Recorders(handlers, calls), MouseRecorders(handlers, calls)) {}

private:
    static Handlers Recorders(const std::set<std::string>& names, std::vector<std::string>& calls) {
        Handlers handlers;
        // The lambda copies `name` but refers to `calls`: the name must stay good whatever becomes
        // of the set, while the calls have to land in the test's own vector.
        for (const std::string& name : names)
            handlers[name] = [&calls, name](vcl::TComponent*) { calls.push_back(name); };
        return handlers;
    }
    static MouseMoveHandlers MouseRecorders(const std::set<std::string>& names, std::vector<std::string>& calls) {
        MouseMoveHandlers handlers;
        for (const std::string& name : names) {
            handlers[name] = [&calls, name](vcl::TComponent*, vcl::TShiftState, int, int) { calls.push_back(name); };
        }
        return handlers;
    }
};

// The names a TForm1 design may bind. A bound name missing from here makes the construction throw,
// which the last test brings about by taking Image2Click out.
const std::set<std::string> kForm1Handlers = {
    "Button1Click",  "FormCreate",     "ListBox1Click",     "Timer1Timer",      "Button2Click",
    "Button3Click",  "CheckBox4Click", "ListBox1MouseMove", "Fermer1Click",     "Imageauhasard1Click",
    "APropos1Click", "Image2Click",    "RadioButton1Click", "RadioButton3Click"};

class Designs : public ::testing::Test {
protected:
    // The classes are registered before a form is made, because the design names its controls'
    // classes as text.
    void SetUp() override { shell::RegisterClasses(); }

    // The control's rectangle in its parent's client coordinates, the form the layout uses.
    // GetWindowRect answers in screen coordinates, so the screen position of the parent's client
    // corner is taken off: with that corner at (100, 50), a control at screen (108, 58) is at (8,
    // 8). The control must have a parent.
    Rect Place(vcl::TWinControl* c) {
        Rect r;
        host_->platform().windowManager.GetWindowRect(c->Handle(), r);
        Point origin;
        host_->platform().windowManager.ClientToScreen(c->Parent()->Handle(), origin);
        return {r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
    }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    vcl::TApplication application_{host_->platform()};
};

TEST_F(Designs, TheMainWindowHasEveryControlAtItsPlace) {
    std::vector<std::string> calls;
    TRecordingForm form("TForm1", kForm1Handlers, shell::Design("Unit1.design"), calls);
    form.Handle();
    // Exactly one event so far: starting with RadioButton3 checked, for instance, hasn't run
    // RadioButton3Click.
    EXPECT_EQ(calls, std::vector<std::string>{"FormCreate"});
    WindowManager& w = host_->platform().windowManager;
    Rect client;
    w.GetClientRect(form.Handle(), client);
    EXPECT_EQ(client.Width(), 664);
    EXPECT_EQ(client.Height(), 341);
    EXPECT_EQ(w.GetWindowText(form.Handle()), "Velmora");

    // Positions are relative to each control's own parent, so rows of different panels can seem to
    // overlap, as ListBox1 at (8, 72) and CheckBox4 at (8, 88) do.
    const struct {
        const char* name;
        int left, top, width, height;
        const char* text;
    } windows[] = {
        {"Panel1", 440, 8, 217, 185, ""},
        {"Panel2", 8, 8, 425, 329, ""},
        {"Panel3", 440, 200, 217, 137, ""},
        {"Button1", 344, 21, 33, 23, "+"},
        {"Button3", 384, 21, 33, 23, "-"},
        {"ListBox1", 8, 72, 409, 249, ""},
        {"CheckBox1", 120, 48, 49, 17, "*.bmp"},
        {"CheckBox2", 176, 48, 49, 17, "*.jpg"},
        {"CheckBox5", 224, 48, 97, 17, "*.jpeg"},
        {"CheckBox3", 8, 32, 177, 17, "Changement d'images aléatoire"},
        {"CheckBox4", 8, 88, 153, 17, "Demarrer avec Windows"},
        {"Button2", 64, 104, 97, 25, "Valider"},
        {"RadioButton1", 80, 10, 49, 17, "Centre"},
        {"RadioButton3", 152, 10, 49, 17, "Etirer"},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.name);
        auto* control = form.Field<vcl::TWinControl>(c.name);
        ASSERT_NE(control, nullptr);
        const Rect r = Place(control);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.Width(), c.width);
        EXPECT_EQ(r.Height(), c.height);
        EXPECT_EQ(w.GetWindowText(control->Handle()), c.text);
    }
    // An image has no window to ask, so its place is read from its own properties and its parent
    // is checked apart.
    auto* image2 = form.Field<vcl::TImage>("Image2");
    EXPECT_EQ(image2->Parent(), form.Field<vcl::TPanel>("Panel1"));
    EXPECT_EQ(image2->Left(), 15);
    EXPECT_EQ(image2->Top(), 14);
    EXPECT_EQ(image2->Width(), 186);
    EXPECT_EQ(image2->Height(), 120);
    EXPECT_EQ(form.Field<vcl::TImage>("Image1")->Picture().Graphic()->Width(), 201);

    // The state the layout starts in.
    EXPECT_TRUE(form.Field<vcl::TCheckBox>("CheckBox3")->Checked());
    EXPECT_FALSE(form.Field<vcl::TCheckBox>("CheckBox4")->Checked());
    EXPECT_TRUE(form.Field<vcl::TRadioButton>("RadioButton3")->Checked());
    EXPECT_FALSE(form.Field<vcl::TRadioButton>("RadioButton1")->Checked());
    EXPECT_FALSE(w.IsWindowEnabled(form.Field<vcl::TCheckBox>("CheckBox1")->Handle()));
    EXPECT_EQ(form.Field<vcl::TSpinEdit>("SpinEdit1")->Value(), 15);
    EXPECT_FALSE(form.Field<vcl::TTimer>("Timer1")->Enabled());
    EXPECT_EQ(form.PopupMenu(), form.Field<vcl::TPopupMenu>("PopupMenu1"));
    EXPECT_EQ(form.PopupMenu()->ShownCaptions(),
              (std::vector<std::string>{"&Image au hasard", "&A Propos", "&Fermer"}));
}

TEST_F(Designs, TheAboutBoxIsADialogWithItsLinkAndButton) {
    std::vector<std::string> calls;
    // Two handlers are enough for the design to be read, so it binds no event to another name.
    TRecordingForm form("TForm3", {"Label2Click", "Button1Click"}, shell::Design("Unit3.design"), calls);
    form.Handle();
    EXPECT_EQ(form.BorderStyle(), vcl::TFormBorderStyle::bsDialog);
    EXPECT_EQ(form.Caption(), "A propos de Velmora !");
    EXPECT_EQ(form.Field<vcl::TLabel>("Label2")->Caption(), "https://velmora.example/");
    EXPECT_TRUE(form.Field<vcl::TLabel>("Label2")->Font().underline);
    EXPECT_FALSE(host_->platform().windowManager.IsWindowVisible(form.Handle())) << "made hidden";
}

TEST_F(Designs, AHandlerTheWindowLacksIsAnErrorWhenItIsMade) {
    // A copy with a single name taken out, so the message can be held to that one name.
    std::set<std::string> missing = kForm1Handlers;
    missing.erase("Image2Click");
    try {
        std::vector<std::string> calls;
        TRecordingForm form("TForm1", missing, shell::Design("Unit1.design"), calls);
        // Reached only if the constructor didn't throw. An exception of another type isn't caught
        // here and fails the test as well.
        FAIL() << "made";
    } catch (const base::EReadError& e) {
        EXPECT_NE(e.Message().find("Image2Click"), std::string::npos) << e.Message();
    }
}

}  // namespace
