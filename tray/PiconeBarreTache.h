// TPiconeBarreTache: the program's icon in the taskbar's notification area.
// Dropped on a form, it registers one icon with the shell, routes the mouse
// on it (a left press shows the application, a right press opens its menu),
// hides the application when it is minimised or closed as its switches say,
// keeps the icon registered when the taskbar restarts, and can animate the
// icon from an image list or flash the taskbar button. At design time it only
// holds values: nothing reaches the shell, the application or the form.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/exceptions.h"
#include "platform/shell.h"
#include "platform/window_manager.h"
#include "vcl/controls.h"
#include "vcl/events.h"
#include "vcl/graphics.h"
#include "vcl/timer.h"

namespace vcl {
class TForm;
class TImageList;
class TPopupMenu;
}  // namespace vcl

namespace tray {

// The message the shell sends to the receiver window about the icon.
constexpr uint32_t WM_ICONE_NOTIFY = platform::kWmUser + 100;  // 1124

// A bad character in OrdreImageListAffiche.
class ExceptionNumsImageLIstAffiche : public base::Exception {
public:
    ExceptionNumsImageLIstAffiche();
    const char* ClassName() const override { return "ExceptionNumsImageLIstAffiche"; }
};

class TPiconeBarreTache;

// The window the shell notifies: a zero-size child of the owner form.
class TPourHandle : public vcl::TWinControl {
public:
    explicit TPourHandle(TPiconeBarreTache* owner);
    const char* ClassName() const override { return "TPourHandle"; }

protected:
    platform::LResult WndProc(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;

private:
    void WMIconeNotify(platform::LParam lParam);
    TPiconeBarreTache& tray_;
};

class TPiconeBarreTache : public vcl::TComponent {
public:
    explicit TPiconeBarreTache(vcl::TComponent* owner);
    ~TPiconeBarreTache() override;
    const char* ClassName() const override { return "TPiconeBarreTache"; }
    void Loaded() override;
    void SetProperty(const std::string& name, const vcl::design::Value& value, vcl::design::Binder& binder) override;

    // --- published, in their published order ----------------------------------
    vcl::TPopupMenu* MenuPop = nullptr;
    bool ReduireSiFin() const { return reduireSiFin_; }
    void SetReduireSiFin(bool value) { reduireSiFin_ = value; }
    bool CacherSiMinimize = false;
    bool PetiteIconeVisible() const { return petiteIconeVisible_; }
    void SetPetiteIconeVisible(bool value);
    bool GrandeIconeVisible() const { return grandeIconeVisible_; }
    void SetGrandeIconeVisible(bool value);
    bool ApplicationCachee() const { return applicationCachee_; }
    void SetApplicationCachee(bool value);
    const std::string& IconeFileName() const { return iconeFileName_; }
    void SetIconeFileName(const std::string& value);
    const vcl::TIcon& Icone() const { return *icone_; }
    void SetIcone(const vcl::TIcon* value);
    vcl::TImageList* ImageList = nullptr;
    const std::string& OrdreImageListAffiche() const { return ordreImageListAffiche_; }
    void SetOrdreImageListAffiche(const std::string& value);
    int IntervalAnimation() const { return intervalAnimation_; }
    void SetIntervalAnimation(int value);
    bool Animation() const { return animation_; }
    void SetAnimation(bool value);
    int NumIconeImageList() const { return numIconeImageList_; }
    void SetNumIconeImageList(int value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);
    bool GrandeIconBlink() const { return grandeIconBlink_; }
    void SetGrandeIconBlink(bool value);
    int IntervalGrandeIconeBlink() const { return intervalGrandeIconeBlink_; }
    void SetIntervalGrandeIconeBlink(int value);
    bool OuvreSiClicGauche = false;
    bool OuvreSiDblClick = false;
    bool MenuSiClicDroit = false;
    bool MenuSiClicGauche = false;
    vcl::TMouseEvent OnMouseUp;
    vcl::TMouseEvent OnMouseDown;
    vcl::TMouseMoveEvent OnMouseMove;
    vcl::TNotifyEvent OnDblClick;

    // --- the state behind them, for whoever needs to look ----------------------
    // The record handed to the shell on every call.
    const platform::NotifyIconData& DonneesIcone() const { return donneesIcone_; }
    bool IconeAffichee() const { return iconeAffichee_; }
    int NumIconeAffichee() const { return numIconeAffichee_; }
    int NbEntreesOrdre() const { return nbEntreesOrdre_; }
    int PosOrdre() const { return posOrdre_; }
    TPourHandle& Receiver() { return *pourHandle_; }

protected:
    void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
    friend class TPourHandle;

    platform::WindowManager& WindowManager();
    platform::Shell& Shell();
    platform::WindowHandle ApplicationHandle();
    void Notify(uint32_t message);
    void FillRecord();
    void AjouteIcone();
    platform::LResult AppWndProc(uint32_t message, platform::WParam wParam, platform::LParam lParam);
    void InstallHooks();
    void RemoveHooks();
    void FicheClose(vcl::TComponent* sender, vcl::TCloseAction& action);
    void AppActivate(vcl::TComponent* sender);
    void AppMinimize(vcl::TComponent* sender);
    void CacheApplication();
    void MontreApplication();
    void AfficheImage(int number);
    void TimerAnimationTimer(vcl::TComponent* sender);
    void TimerBlinkTimer(vcl::TComponent* sender);
    void ArreteClignotement();
    int FormStyleOfOwner() const;

    uint32_t msgTaskbarCreated_ = 0;
    bool reduireSiFin_ = false;
    bool grandeIconeVisible_ = false;
    bool petiteIconeVisible_ = false;
    bool applicationCachee_ = false;
    std::unique_ptr<vcl::TIcon> icone_;
    std::string hint_;
    platform::NotifyIconData donneesIcone_;
    TPourHandle* pourHandle_ = nullptr;  // owned as a component
    bool iconeAffichee_ = false;
    bool charge_ = false;
    std::string iconeFileName_;
    vcl::TTimer* timerBlink_ = nullptr;      // owned as a component
    vcl::TTimer* timerAnimation_ = nullptr;  // owned as a component
    int intervalGrandeIconeBlink_ = 0;
    bool grandeIconBlink_ = false;
    int intervalAnimation_ = 0;
    bool animation_ = false;
    int numIconeAffichee_ = 0;
    int numIconeImageList_ = 0;
    std::string ordreImageListAffiche_;
    int nbEntreesOrdre_ = 0;
    int posOrdre_ = 0;
    platform::WindowProc ancienneWndProc_;
    bool wndProcReplaced_ = false;
    vcl::TForm* fiche_ = nullptr;
    vcl::TCloseEvent ancienOnClose_;
    vcl::TNotifyEvent ancienOnActivate_;
    vcl::TNotifyEvent ancienOnMinimize_;
    int formStyleCopie_ = 0;
};

// The component's text helpers, with Sep the separator and S the text.
// The N-th field of S (from 0); empty past the last one.
std::string ExtraitChamp(const std::string& sep, std::string s, int n);
// What follows the first Sep in S; empty when there is none.
std::string ApresSeparateur(const std::string& sep, const std::string& s);
// How many times Sep occurs in S, without overlaps.
int CompteSeparateurs(const std::string& sep, std::string s);

}  // namespace tray
