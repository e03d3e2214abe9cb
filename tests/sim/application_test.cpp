// The application object on the simulated Windows: the standard error box
// that uncaught errors end in, and the message loop going on after it.
#include <gtest/gtest.h>

#include "platform/sim/machine.h"
#include "tests/support/test_host.h"
#include "vcl/application.h"
#include "vcl/exceptions.h"
#include "vcl/forms.h"
#include "vcl/registration.h"
#include "vcl/stdctrls.h"

namespace {

using namespace platform;
using testing_support::TestHost;

// Puts errors thrown by event handlers through the simulated windowing and checks the message box
// each one ends in. A form built from design text passes its button's click to a function given by
// the test; the click goes in through the window handle, so the error has to travel the same way
// as in a running program. The fixture registers the control classes and makes the application
// before a form is built. Other tests cover an error during a form's creation and the end of the
// message loop.
class TErrorForm : public vcl::TForm, public vcl::design::Published {
public:
    explicit TErrorForm(std::function<void()> onClick) : TForm(nullptr), onClick_(std::move(onClick)) {
        // Called from this constructor's body, where the virtual calls reach this class's SetField
        // and NotifyHandler and the members are already initialized; Button1's nullptr therefore
        // can't overwrite what the design sets.
        InitializeForm(*this,
                       "object ErrorForm: TErrorForm\n ClientWidth = 100\n ClientHeight = 50\n"
                       " object Button1: TButton\n  Width = 50\n  Height = 20\n  OnClick = Button1Click\n end\nend");
    }
    const char* ClassName() const override { return "TErrorForm"; }
    bool SetField(const std::string& name, vcl::TComponent* c) override {
        // The cast is unchecked: it relies on the design text above declaring Button1 as a
        // TButton.
        if (name == "Button1") Button1 = static_cast<vcl::TButton*>(c);
        return true;
    }
    vcl::TNotifyEvent NotifyHandler(const std::string& name) override {
        if (name == "Button1Click") return [this](vcl::TComponent*) { onClick_(); };
        return {};
    }
    vcl::TButton* Button1 = nullptr;

private:
    std::function<void()> onClick_;
};

class ApplicationErrors : public ::testing::Test {
protected:
    void SetUp() override {
        vcl::RegisterControlClasses();
        application_.SetTitle("Velmora");
    }

    // Declared first because the two members below are made from it; it also outlives them.
    std::unique_ptr<TestHost> host_ = TestHost::Make();
    sim::SimWindowing& windows_ = host_->machine()->windowing();
    vcl::TApplication application_{host_->platform()};
};

TEST_F(ApplicationErrors, AHandlersErrorEndsInTheStandardBoxAndTheProgramGoesOn) {
    // The box ends a message with a full stop after a word, as in "disponibles.", but not after
    // the closing bracket of "(0)".
    const struct {
        std::function<void()> raise;
        std::string text;
    } cases[] = {
        {[] { throw vcl::EStringListError(0); }, "Indice de liste hors limites (0)"},
        {[] { throw vcl::EFOpenError("C:\\a.jpg"); }, "Impossible d'ouvrir le fichier C:\\a.jpg."},
        {[] { throw vcl::EJPEG(53); }, "Erreur JPEG #53."},
        {[] { throw vcl::EOutOfResources("Pas assez de timers disponibles"); }, "Pas assez de timers disponibles."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TErrorForm form(c.raise);
        form.Show();
        // Boxes pile up over the cases, two for each, so the count is taken afresh: 0, 2, 4, 6.
        const size_t before = windows_.MessageBoxes().size();
        ASSERT_TRUE(windows_.Click(form.Button1->Handle(), {5, 5}));
        ASSERT_EQ(windows_.MessageBoxes().size(), before + 1);
        const auto& box = windows_.MessageBoxes().back();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, "Velmora");
        EXPECT_EQ(box.flags, kMbOk | kMbIconError);
        EXPECT_EQ(box.owner, application_.Handle());
        // After OK the window takes clicks again.
        EXPECT_TRUE(windows_.Click(form.Button1->Handle(), {5, 5}));
        EXPECT_EQ(windows_.MessageBoxes().size(), before + 2);
    }
}

TEST_F(ApplicationErrors, AnErrorInOnCreateIsShownAndTheFormIsMadeAllTheSame) {
    class TFailingForm : public vcl::TForm, public vcl::design::Published {
    public:
        TFailingForm() : TForm(nullptr) {
            InitializeForm(*this, "object F: TFailingForm\n OnCreate = FormCreate\nend");
        }
        const char* ClassName() const override { return "TFailingForm"; }
        bool SetField(const std::string&, vcl::TComponent*) override { return true; }
        vcl::TNotifyEvent NotifyHandler(const std::string& name) override {
            if (name != "FormCreate") return {};
            return [this](vcl::TComponent*) {
                // Noted before the throw, so a single 1 shows that the handler ran, and ran once.
                steps.push_back(1);
                throw vcl::EFOpenError("x");
            };
        }
        std::vector<int> steps;
    };
    // The error must be caught inside InitializeForm: if it left the constructor, there would be
    // no form to check.
    TFailingForm form;
    EXPECT_EQ(form.steps, std::vector<int>{1});
    ASSERT_EQ(windows_.MessageBoxes().size(), 1u);
    EXPECT_EQ(windows_.MessageBoxes()[0].text, "Impossible d'ouvrir le fichier x.");
    EXPECT_EQ(application_.MainForm(), &form) << "the first form still becomes the main form";
}

TEST_F(ApplicationErrors, ClosingTheMainFormEndsTheMessageLoop) {
    // Made first, which makes it the main form; swapping these two lines would change whose close
    // ends the loop.
    TErrorForm main([] {});
    TErrorForm other([] {});
    main.Show();
    other.Show();
    other.Close();
    EXPECT_FALSE(windows_.IsWindowVisible(other.Handle())) << "another form's close only hides it";
    EXPECT_TRUE(windows_.IsWindow(other.Handle()));
    windows_.CloseFromTitleBar(main.Handle());
    application_.Run();  // returns at once: the quit message is waiting
    EXPECT_TRUE(application_.Terminated());
}

}  // namespace
