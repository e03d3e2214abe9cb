// The About box: the author's address, opened by the system's default handler, and the
// button that hides the box.
#include "shell/Unit3.h"

#include "shell/designs.h"

namespace shell {

using namespace platform;

const char kAuthorAddress[] = "https://velmora.example/";

TForm3* Form3 = nullptr;

namespace {
constexpr int kSwShowDefault = 10;  // SW_SHOWDEFAULT
}

TForm3::TForm3(vcl::TComponent* owner) : TForm(owner) { InitializeForm(*this, Design("Unit3.design")); }

TForm3::~TForm3() {
    if (Form3 == this) Form3 = nullptr;
}

// The system opens the address with its default handler; a failure is not reported.
void TForm3::Label2Click(vcl::TComponent*) {
    vcl::CurrentPlatform().shell.ShellExecute(Handle(), "Open", kAuthorAddress, "", "", kSwShowDefault);
}

void TForm3::Button1Click(vcl::TComponent*) { Close(); }

bool TForm3::SetField(const std::string& name, vcl::TComponent* c) {
    if (name == "Label1")
        Label1 = dynamic_cast<vcl::TLabel*>(c);
    else if (name == "Label2")
        Label2 = dynamic_cast<vcl::TLabel*>(c);
    else if (name == "Button1")
        Button1 = dynamic_cast<vcl::TButton*>(c);
    else
        return false;
    return true;
}

vcl::TNotifyEvent TForm3::NotifyHandler(const std::string& name) {
    if (name == "Label2Click") return [this](vcl::TComponent* s) { Label2Click(s); };
    if (name == "Button1Click") return [this](vcl::TComponent* s) { Button1Click(s); };
    return {};
}

}  // namespace shell
