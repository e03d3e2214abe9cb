// The class names a window's design may give for the class library's controls.
#include "vcl/registration.h"

#include "vcl/design_binder.h"
#include "vcl/extctrls.h"
#include "vcl/imglist.h"
#include "vcl/menus.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"
#include "vcl/timer.h"

namespace vcl {

namespace {

// Gives the design binder a maker for each control class under its design name, so a component can
// be created from the name and an owner alone.
template <class T>
void Register(const char* name) {
    design::Binder::RegisterClass(name, [](TComponent* owner) { return new T(owner); });
}

}  // namespace

void RegisterControlClasses() {
    // Each class needs a constructor taking just the owner. The name is a separate string, so
    // renaming the class leaves existing designs readable.
    Register<TPanel>("TPanel");
    Register<TLabel>("TLabel");
    Register<TImage>("TImage");
    Register<TButton>("TButton");
    Register<TCheckBox>("TCheckBox");
    Register<TRadioButton>("TRadioButton");
    Register<TListBox>("TListBox");
    Register<TComboBox>("TComboBox");
    Register<TSpinEdit>("TSpinEdit");
    Register<TTimer>("TTimer");
    Register<TPopupMenu>("TPopupMenu");
    Register<TMenuItem>("TMenuItem");
    Register<TImageList>("TImageList");
}

}  // namespace vcl
