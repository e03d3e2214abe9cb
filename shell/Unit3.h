// TForm3: the About box. Made hidden at start-up, shown by "A Propos",
// hidden (never destroyed) by its "Fermer" button or its close box.
#pragma once

#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace shell {

// The author's web address, shown by the box and opened by its link.
extern const char kAuthorAddress[];

class TForm3 : public vcl::TForm, public vcl::design::Published {
public:
    explicit TForm3(vcl::TComponent* owner);
    ~TForm3() override;
    const char* ClassName() const override { return "TForm3"; }

    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TButton* Button1 = nullptr;

    void Label2Click(vcl::TComponent* sender);
    void Button1Click(vcl::TComponent* sender);

    bool SetField(const std::string& name, vcl::TComponent* component) override;
    vcl::TNotifyEvent NotifyHandler(const std::string& name) override;
};

// The program's About box, made hidden at start-up.
extern TForm3* Form3;

}  // namespace shell
