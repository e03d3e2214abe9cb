// A design read into components: their order, properties and handlers, ANSI texts in the
// Windows build, mistakes that fail when the window is made; and ownership and notifications.
#include "vcl/design_binder.h"

#include <gtest/gtest.h>

#include <map>

#include "base/exceptions.h"
#include "tests/support/expect_error.h"

namespace {

using vcl::TComponent;
using vcl::design::Binder;
using vcl::design::Value;

// Shared by all the tests in the process, and widget destructors still write to it as a test ends.
// A test that reads it has to start from an empty log: the DesignReader fixture clears it in
// SetUp, while the Component tests have no fixture and must do it themselves.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// A component with one property of each kind; it logs what happens to it.
class TWidget : public TComponent {
public:
    using TComponent::TComponent;
    ~TWidget() override { Log().push_back("destroy " + Name()); }
    const char* ClassName() const override { return "TWidget"; }

    // Logs before it tries the value, so a setter that fails is in the log too. Property names
    // arrive whole, dots included, as "Items.Strings" shows. A name not listed here goes to the
    // base class, and the mistakes test expects an error for it.
    void SetProperty(const std::string& name, const Value& v, Binder& binder) override {
        Log().push_back(Name() + "." + name);
        if (name == "Left")
            left = v.AsInteger();
        else if (name == "Caption")
            caption = v.AsString();
        else if (name == "Enabled")
            enabled = v.AsBoolean();
        else if (name == "Options")
            options = v.items;
        else if (name == "Items.Strings")
            items = v.items;
        else if (name == "Data")
            data = v.bytes;
        else if (name == "OnClick")
            onClick = binder.Notify(v);
        else if (name == "Buddy")
            binder.Reference(v, [this](TComponent* c) { SetBuddy(c); });
        else
            TComponent::SetProperty(name, v, binder);
    }
    void SetParentComponent(TComponent* p) override { parent = p; }
    // Writing the buddy's name here lets the log show that the reference was resolved before this
    // widget's Loaded ran.
    void Loaded() override {
        TComponent::Loaded();
        Log().push_back("loaded " + Name() + (buddy ? " buddy " + buddy->Name() : ""));
    }
    // The widget doesn't own its buddy, so it asks to be told when the buddy goes; otherwise the
    // pointer would dangle. Null just clears it.
    void SetBuddy(TComponent* c) {
        buddy = c;
        if (c) c->FreeNotification(this);
    }

    int left = 0;
    std::string caption;
    bool enabled = true;
    std::vector<std::string> options, items;
    std::string data;
    vcl::TNotifyEvent onClick;
    TComponent* buddy = nullptr;
    TComponent* parent = nullptr;

protected:
    // Only the pointer is compared, so c may already be partly destroyed. Once buddy is null, a
    // second notice about the same component changes nothing.
    void Notification(TComponent* c, vcl::TOperation op) override {
        TComponent::Notification(c, op);
        if (op == vcl::TOperation::opRemove && c == buddy) buddy = nullptr;
    }
};

// Plays two parts for Binder::Bind, which takes it twice: the root component that receives
// properties and owns the others, and the Published side that supplies fields and handlers by
// name.
class TTestForm : public TComponent, public vcl::design::Published {
public:
    TTestForm() : TComponent(nullptr) {}
    const char* ClassName() const override { return "TTestForm"; }
    void SetProperty(const std::string& name, const Value& v, Binder& binder) override {
        if (name == "Caption")
            caption = v.AsString();
        else if (name == "OnCreate")
            onCreate = binder.Notify(v);
        else
            TComponent::SetProperty(name, v, binder);
    }
    void Loaded() override {
        TComponent::Loaded();
        Log().push_back("loaded form");
    }
    // False means that the form has no field of that name, which isn't an error: Timer1 has none
    // and still loads. The casts aren't checked at run time, so a design used here must give
    // Panel1 and Button1 the class TWidget.
    bool SetField(const std::string& name, TComponent* c) override {
        if (name == "Panel1")
            Panel1 = static_cast<TWidget*>(c);
        else if (name == "Button1")
            Button1 = static_cast<TWidget*>(c);
        else
            return false;
        return true;
    }
    // An empty result means there is no such handler, which the binder turns into its
    // "introuvable" error. The handlers capture this, so they must not run after the form is gone.
    vcl::TNotifyEvent NotifyHandler(const std::string& name) override {
        if (name == "Button1Click") return [this](TComponent* sender) { clicks.push_back(sender); };
        if (name == "FormCreate") return [this](TComponent*) { created = true; };
        return {};
    }

    TWidget* Panel1 = nullptr;
    TWidget* Button1 = nullptr;
    std::string caption;
    vcl::TNotifyEvent onCreate;
    std::vector<TComponent*> clicks;
    bool created = false;
};

class DesignReader : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        // The factory hands back a bare pointer; the owner passed to it is what deletes the
        // widget.
        Binder::RegisterClass("TWidget", [](TComponent* owner) { return new TWidget(owner); });
    }
};

// UTF-8 whatever the build, as the design files are.
const char kDesign[] =
    u8R"(object Form1: TTestForm
  Caption = 'Réglages d''images'
  OnCreate = FormCreate
  object Panel1: TWidget
    Left = 440
    Buddy = Button1
    object Button1: TWidget
      Caption = 'Une longue ' +
        'légende'
      Left = -3
      Enabled = False
      Options = [akLeft, akTop]
      Items.Strings = ('a' '' 'c d')
      Data = {424D
              0A0b}
      OnClick = Button1Click
    end
  end
  object Timer1: TWidget
    Enabled = True
  end
end
)";

TEST_F(DesignReader, MakesComponentsInOrderAndAppliesPropertiesInStoredOrder) {
    TTestForm form;
    Binder::Bind(form, form, kDesign);
    EXPECT_EQ(form.Name(), "Form1");
    // Owner and parent differ. All three components belong to the form, in the order of the text,
    // so Button1 comes second although it is nested in Panel1; the nesting shows only in parent.
    ASSERT_EQ(form.ComponentCount(), 3);
    EXPECT_EQ(form.Components(0)->Name(), "Panel1");
    EXPECT_EQ(form.Components(1)->Name(), "Button1");
    EXPECT_EQ(form.Components(2)->Name(), "Timer1");
    EXPECT_EQ(form.Panel1, form.Components(0));
    EXPECT_EQ(form.Button1, form.Components(1));
    EXPECT_EQ(form.Button1->parent, form.Panel1);
    EXPECT_EQ(form.Panel1->parent, &form);

    // Setters in the design's order; references and Loaded come after all of them.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Panel1.Left", "Panel1.Buddy", "Button1.Caption", "Button1.Left",
                                               "Button1.Enabled", "Button1.Options", "Button1.Items.Strings",
                                               "Button1.Data", "Button1.OnClick", "Timer1.Enabled", "loaded form",
                                               "loaded Panel1 buddy Button1", "loaded Button1", "loaded Timer1"}));
    // The design splits this text into two literals joined by "+". In the form's caption, checked
    // next, a doubled quote stands for one.
    EXPECT_EQ(form.Button1->caption, "Une longue légende");
    EXPECT_EQ(form.caption, "Réglages d'images");
    EXPECT_EQ(form.Button1->left, -3);
    EXPECT_FALSE(form.Button1->enabled);
    EXPECT_EQ(form.Button1->options, (std::vector<std::string>{"akLeft", "akTop"}));
    EXPECT_EQ(form.Button1->items, (std::vector<std::string>{"a", "", "c d"}));
    // The hex pairs 42 4D 0A 0b span two lines and mix upper and lower case; they give the four
    // bytes B, M, line feed and 0x0B.
    EXPECT_EQ(form.Button1->data, std::string("BM\n\x0b", 4));
    EXPECT_EQ(form.ComponentState() & vcl::csLoading, 0u);
}

TEST_F(DesignReader, EventsAreBoundToTheFormsHandlersByName) {
    TTestForm form;
    Binder::Bind(form, form, kDesign);
    ASSERT_TRUE(form.Button1->onClick);
    form.Button1->onClick(form.Button1);
    EXPECT_EQ(form.clicks, (std::vector<TComponent*>{form.Button1}));
    ASSERT_TRUE(form.onCreate);
    form.onCreate(&form);
    EXPECT_TRUE(form.created);
}

TEST_F(DesignReader, TextsAreAnsiInTheWindowsBuild) {
    const std::string e = vcl::design::AnsiFromUtf8(u8"é€");
    // With its terminator, this one-letter literal takes 2 bytes in a single-byte character set
    // and 3 in UTF-8, so its size tells which encoding the build uses.
    if (sizeof("é") == 2) {
        EXPECT_EQ(e, "\xE9\x80");  // Windows-1252
    } else {
        EXPECT_EQ(e, u8"é€");
    }
}

TEST_F(DesignReader, MistakesFailWhenTheWindowIsMadeAndSayWhere) {
    const struct {
        const char* what;
        const char* design;
        const char* message;
    } cases[] = {
        {"handler the form lacks",
         "object Form1: TTestForm\n object Button1: TWidget\n  OnClick = Button1Clik\n end\nend",
         "Erreur à la lecture de Button1.OnClick (ligne 3) : Méthode Button1Clik introuvable"},
        {"property the class lacks", "object Form1: TTestForm\n object B: TWidget\n  Colour = 3\n end\nend",
         "Erreur à la lecture de B.Colour (ligne 3) : La propriété TWidget.Colour n'existe pas"},
        {"value of the wrong kind", "object Form1: TTestForm\n object B: TWidget\n  Left = 'x'\n end\nend",
         "Erreur à la lecture de B.Left (ligne 3) : Valeur de propriété incorrecte"},
        {"unknown class", "object Form1: TTestForm\n object B: TGadget\n end\nend",
         "Classe TGadget introuvable (ligne 2)"},
        {"reference to nothing", "object Form1: TTestForm\n object B: TWidget\n  Buddy = C\n end\nend",
         "Erreur à la lecture de ligne 3 : composant C introuvable"},
        {"wrong root class", "object Form1: TOtherForm\nend", "La fiche TOtherForm n'est pas de la classe TTestForm"},
        {"unterminated string", "object Form1: TTestForm\n Caption = 'abc\nend",
         "Erreur de syntaxe ligne 2 : chaîne non terminée"},
        {"missing end", "object Form1: TTestForm\n Caption = 'abc'\n",
         "Erreur de syntaxe ligne 3 : propriété attendue"},
        {"odd binary", "object Form1: TTestForm\n object B: TWidget\n  Data = {ABC}\n end\nend",
         "Erreur de syntaxe ligne 3 : données binaires incomplètes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case, as a bind that fails partway may leave components behind in
        // it.
        TTestForm form;
        EXPECT_TRUE(
            testing_support::RaisesError<base::EReadError>([&] { Binder::Bind(form, form, c.design); }, c.message));
    }
}

TEST(Component, OwnedComponentsGoWithTheirOwnerLastFirst) {
    Log().clear();
    {
        TComponent owner(nullptr);
        // Not deleted in this test: the owner does that when the inner block ends. The names set
        // here are what tells the two destructor entries apart.
        auto* a = new TWidget(&owner);
        a->SetName("a");
        auto* b = new TWidget(&owner);
        b->SetName("b");
        EXPECT_EQ(owner.FindComponent("b"), b);
        EXPECT_EQ(b->Owner(), &owner);
    }
    EXPECT_EQ(Log(), (std::vector<std::string>{"destroy b", "destroy a"}));
}

TEST(Component, AReferenceIsClearedWhenItsComponentGoes) {
    // Siblings hear through their owner; others through FreeNotification.
    TComponent owner(nullptr), elsewhere(nullptr);
    auto* watcher = new TWidget(&owner);
    auto* sibling = new TWidget(&owner);
    auto* stranger = new TWidget(&elsewhere);
    watcher->SetBuddy(sibling);
    // Deleted while its owner still lives, so the owner has to drop it from its list, or it would
    // be deleted again at the end of the test.
    delete sibling;
    EXPECT_EQ(watcher->buddy, nullptr);
    watcher->SetBuddy(stranger);
    delete stranger;
    EXPECT_EQ(watcher->buddy, nullptr);
}

TEST(Component, DesigningReachesEveryOwnedComponentAndNewcomers) {
    TComponent owner(nullptr);
    auto* a = new TWidget(&owner);
    owner.SetDesigning(true);
    EXPECT_TRUE(a->Designing());
    // Made after SetDesigning, so it has to take the state from its owner on construction rather
    // than from that call.
    auto* b = new TWidget(&owner);
    EXPECT_TRUE(b->Designing());
}

}  // namespace
