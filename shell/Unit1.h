// TForm1: the main window. Its controls are the program's whole run-time
// state: the combo box holds the folders, the list box the pictures with its
// caret as the current one, the spin edit the interval, the timer the
// rotation. The handlers hand these to the engine and the settings.
#pragma once

#include <cstdint>
#include <string>

#include "tray/PiconeBarreTache.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"
#include "vcl/timer.h"

namespace shell {

// Sets the rotation timer's interval to `minutes` and switches it on: the
// first tick comes one whole interval later. An unchanged interval leaves a
// running countdown alone.
void StartRotation(vcl::TTimer& timer, int minutes);

class TForm1 : public vcl::TForm, public vcl::design::Published {
public:
    explicit TForm1(vcl::TComponent* owner);
    ~TForm1() override;
    const char* ClassName() const override { return "TForm1"; }

    vcl::TPanel* Panel1 = nullptr;
    vcl::TImage* Image1 = nullptr;
    vcl::TImage* Image2 = nullptr;
    vcl::TTimer* Timer1 = nullptr;
    vcl::TPanel* Panel2 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TButton* Button1 = nullptr;
    vcl::TListBox* ListBox1 = nullptr;
    vcl::TCheckBox* CheckBox1 = nullptr;
    vcl::TCheckBox* CheckBox2 = nullptr;
    vcl::TComboBox* ComboBox1 = nullptr;
    vcl::TButton* Button3 = nullptr;
    vcl::TPanel* Panel3 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TSpinEdit* SpinEdit1 = nullptr;
    vcl::TCheckBox* CheckBox3 = nullptr;
    vcl::TButton* Button2 = nullptr;
    vcl::TPopupMenu* PopupMenu1 = nullptr;
    vcl::TCheckBox* CheckBox4 = nullptr;
    tray::TPiconeBarreTache* PiconeBarreTache1 = nullptr;
    vcl::TMenuItem* Fermer1 = nullptr;
    vcl::TMenuItem* Imageauhasard1 = nullptr;
    vcl::TMenuItem* APropos1 = nullptr;
    vcl::TCheckBox* CheckBox5 = nullptr;
    vcl::TRadioButton* RadioButton1 = nullptr;
    vcl::TRadioButton* RadioButton3 = nullptr;
    vcl::TLabel* Label4 = nullptr;

    void Button1Click(vcl::TComponent* sender);
    void FormCreate(vcl::TComponent* sender);
    void cherche();
    void ListBox1Click(vcl::TComponent* sender);
    void Timer1Timer(vcl::TComponent* sender);
    void Button2Click(vcl::TComponent* sender);
    bool ConvertJpegToBmp(const std::string& jpegFile, const std::string& bmpFile);
    void Button3Click(vcl::TComponent* sender);
    void CheckBox4Click(vcl::TComponent* sender);
    void Sauvegarde();
    void Lecture();
    void ListBox1MouseMove(vcl::TComponent* sender, vcl::TShiftState shift, int x, int y);
    void Fermer1Click(vcl::TComponent* sender);
    void Imageauhasard1Click(vcl::TComponent* sender);
    void APropos1Click(vcl::TComponent* sender);
    void Image2Click(vcl::TComponent* sender);
    void RadioButton1Click(vcl::TComponent* sender);
    void style(uint8_t kind);
    void RadioButton3Click(vcl::TComponent* sender);

    bool SetField(const std::string& name, vcl::TComponent* component) override;
    vcl::TNotifyEvent NotifyHandler(const std::string& name) override;
    vcl::TMouseMoveEvent MouseMoveHandler(const std::string& name) override;
};

// The program's main window, made at start-up.
extern TForm1* Form1;

}  // namespace shell
