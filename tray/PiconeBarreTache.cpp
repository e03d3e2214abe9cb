// The notification-area icon: its record with the shell, the mouse on it, the application
// hidden and shown, the icon's animation and the button's flashing, and its design properties.
#include "tray/PiconeBarreTache.h"

#include <algorithm>
#include <cstring>

#include "base/texts.h"
#include "vcl/application.h"
#include "vcl/design_binder.h"
#include "vcl/forms.h"
#include "vcl/imglist.h"
#include "vcl/menus.h"

namespace tray {

using namespace platform;

namespace {

// AppWndProc watches this message, which Windows sends before a window's size, position or
// visibility changes, to catch a change of the form's style.
constexpr uint32_t kWmWindowPosChanging = 0x0046;
// AfficheImage ignores a number above this even when the list holds more images.
constexpr int kMaxImageNumber = 255;
// Counted in bytes, not characters. SetHint writes a closing NUL after them, so szTip needs at
// least 64 bytes.
constexpr size_t kMaxTip = 63;

}  // namespace

// Raised by SetOrdreImageListAffiche for a character that is neither a digit nor a comma. A number
// too large for the image list doesn't raise it: the animation's tick deals with that.
ExceptionNumsImageLIstAffiche::ExceptionNumsImageLIstAffiche()
    : base::Exception(
          "Erreur dans PiconeBarreTache : Mauvaise entrée dans NumsImageListAffiche. Mettre les numéros des "
          "images de la liste (ImageList) que vous voulez voir défiler séparés par des virgules") {}

// --- the text helpers ----------------------------------------------------------------

std::string ApresSeparateur(const std::string& sep, const std::string& s) {
    // An empty result means either that `sep` is absent or that nothing follows it.
    // CompteSeparateurs therefore looks for the separator itself before it calls this.
    const size_t at = s.find(sep);
    return at == std::string::npos ? std::string() : s.substr(at + sep.size());
}

// Cuts the text after its first separator until none is left: "3,5,8" becomes "5,8", then "8",
// which gives 2.
int CompteSeparateurs(const std::string& sep, std::string s) {
    int count = 0;
    // An empty separator is found at position 0 of any text and would cut nothing off, so without
    // the first test the loop would not end.
    while (!sep.empty() && s.find(sep) != std::string::npos) {
        s = ApresSeparateur(sep, s);
        ++count;
    }
    return count;
}

// Field `n`, counted from 0: for "3,5,8" and n = 1 the text becomes "3,5,8,", then "5,8,", and "5"
// is returned. An `n` past the last field gives an empty string.
std::string ExtraitChamp(const std::string& sep, std::string s, int n) {
    // With a separator at its end too, the last field is found like the others.
    s += sep;
    for (int i = 0; i < n; ++i) {
        const size_t at = s.find(sep);
        // No separator left: the text stays as it is.
        if (at != std::string::npos) s = s.substr(at + sep.size());
    }
    const size_t end = s.find(sep);
    return end == std::string::npos ? std::string() : s.substr(0, end);
}

// --- the receiver window ---------------------------------------------------------------

TPourHandle::TPourHandle(TPiconeBarreTache* owner) : TWinControl(owner), tray_(*owner) {}

// The icon's number in wParam isn't passed on: the record has one fixed uID, so there is just one
// icon to tell apart. Other messages take the inherited path.
LResult TPourHandle::WndProc(uint32_t message, WParam wParam, LParam lParam) {
    if (message == WM_ICONE_NOTIFY) {
        WMIconeNotify(lParam);
        return 0;
    }
    return TWinControl::WndProc(message, wParam, lParam);
}

// One mouse action on the icon: its event, then the show and the menu that
// the switches ask for. The cursor is read once, first.
void TPourHandle::WMIconeNotify(LParam lParam) {
    TPiconeBarreTache& t = tray_;
    Point at;
    WindowManager().GetCursorPos(at);
    // For the icon's callback message, the shell puts the mouse message itself in lParam.
    const auto code = static_cast<uint32_t>(lParam);
    using vcl::TMouseButton;
    switch (code) {
        case kWmMouseMove:
            if (t.OnMouseMove) t.OnMouseMove(&t, vcl::ssLeft, at.x, at.y);
            break;
        case kWmLButtonDown:
            if (t.OnMouseDown) t.OnMouseDown(&t, TMouseButton::mbLeft, vcl::ssLeft, at.x, at.y);
            break;
        case kWmLButtonUp:
            if (t.OnMouseUp) t.OnMouseUp(&t, TMouseButton::mbLeft, vcl::ssLeft, at.x, at.y);
            break;
        case kWmLButtonDblClk:
            if (t.OnDblClick) t.OnDblClick(&t);
            break;
        case kWmRButtonDown:
            if (t.OnMouseDown) t.OnMouseDown(&t, TMouseButton::mbRight, vcl::ssRight, at.x, at.y);
            break;
        case kWmRButtonUp:
            if (t.OnMouseUp) t.OnMouseUp(&t, TMouseButton::mbRight, vcl::ssRight, at.x, at.y);
            break;
        case kWmMButtonDown:
            if (t.OnMouseDown) t.OnMouseDown(&t, TMouseButton::mbMiddle, vcl::ssMiddle, at.x, at.y);
            break;
        case kWmMButtonUp:
            if (t.OnMouseUp) t.OnMouseUp(&t, TMouseButton::mbMiddle, vcl::ssMiddle, at.x, at.y);
            break;
        default:
            break;
    }
    // These switches are read after the event's handler has run, so a handler can still change
    // what this same click does.
    if (code == kWmLButtonDown && t.OuvreSiClicGauche) t.SetApplicationCachee(false);
    if (code == kWmLButtonDblClk && t.OuvreSiDblClick) t.SetApplicationCachee(false);
    // The menu opens when the button goes down, not when it comes up, and after the application
    // was shown if both switches ask for it.
    const bool menu =
        t.MenuPop && ((code == kWmRButtonDown && t.MenuSiClicDroit) || (code == kWmLButtonDown && t.MenuSiClicGauche));
    if (!menu) return;
    // The menu must belong to the foreground application, or it won't close
    // when the user clicks elsewhere.
    WindowManager().SetForegroundWindow(t.ApplicationHandle());
    // The messages handled here can run code that removes the menu; Notification then clears
    // MenuPop, which is why it is tested again below.
    if (vcl::Application()) vcl::Application()->ProcessMessages();
    if (t.MenuPop) t.MenuPop->Popup(at.x, at.y);
}

// --- life --------------------------------------------------------------------------------

TPiconeBarreTache::TPiconeBarreTache(vcl::TComponent* owner) : TComponent(owner) {
    icone_ = std::make_unique<vcl::TIcon>();
    // Owned by this component, as the timers are, so the plain pointers need no delete here.
    pourHandle_ = new TPourHandle(this);
    // An owner that isn't a windowed control gives a null parent.
    pourHandle_->SetParent(dynamic_cast<vcl::TWinControl*>(owner));
    // Each timer is off before it gets its handler: none starts meanwhile.
    timerBlink_ = new vcl::TTimer(this);
    timerBlink_->SetEnabled(false);
    timerBlink_->SetOnTimer([this] { TimerBlinkTimer(timerBlink_); });
    timerAnimation_ = new vcl::TTimer(this);
    timerAnimation_->SetEnabled(false);
    timerAnimation_->SetOnTimer([this] { TimerAnimationTimer(timerAnimation_); });
    // In the designer the switches get their starting values and the constructor stops before the
    // hooks, so the application and form being designed keep their own handlers.
    if (Designing()) {
        OuvreSiClicGauche = true;
        MenuSiClicDroit = true;
        petiteIconeVisible_ = true;
        grandeIconeVisible_ = true;
        intervalGrandeIconeBlink_ = 1000;
        intervalAnimation_ = 1000;
        return;
    }
    InstallHooks();
}

// The application's icon until the form or code gives another; the hooks
// are in place before any stored property is applied.
void TPiconeBarreTache::InstallHooks() {
    vcl::TApplication* application = vcl::Application();
    if (application) icone_->Assign(&application->IconObject());
    // Null when the owner isn't a form; the code that uses fiche_ tests it first.
    fiche_ = dynamic_cast<vcl::TForm*>(Owner());
    if (fiche_) {
        // The earlier handler is saved before it is replaced, because FicheClose calls it and
        // RemoveHooks puts it back. The two application events below follow the same pattern.
        ancienOnClose_ = fiche_->OnClose;
        fiche_->OnClose = [this](vcl::TComponent* s, vcl::TCloseAction& a) { FicheClose(s, a); };
    }
    if (!application) return;
    ancienOnActivate_ = application->OnActivate;
    application->OnActivate = [this](vcl::TComponent* s) { AppActivate(s); };
    ancienOnMinimize_ = application->OnMinimize;
    application->OnMinimize = [this](vcl::TComponent* s) { AppMinimize(s); };
    // The number of a registered message is only known at run time. The shell broadcasts this one
    // when it has created the taskbar.
    msgTaskbarCreated_ = WindowManager().RegisterWindowMessage("TaskbarCreated");
    // The procedure returned here is the one AppWndProc hands each message to, and the one
    // RemoveHooks puts back.
    ancienneWndProc_ = WindowManager().SubclassWindow(
        application->Handle(), [this](WindowHandle, uint32_t m, WParam w, LParam l) { return AppWndProc(m, w, l); });
    wndProcReplaced_ = true;
}

TPiconeBarreTache::~TPiconeBarreTache() {
    // The icon leaves the notification area while the receiver window and the icon handle named in
    // the record still exist.
    if (iconeAffichee_) {
        Notify(kNimDelete);
        iconeAffichee_ = false;
    }
    icone_.reset();
    if (!Designing()) RemoveHooks();
    // The inherited destructor frees the receiver window and the timers.
}

// Each saved handler goes back whatever the event holds now; the window's
// old procedure goes back before ours can be gone.
void TPiconeBarreTache::RemoveHooks() {
    if (fiche_) fiche_->OnClose = ancienOnClose_;
    vcl::TApplication* application = vcl::Application();
    if (!application) return;
    application->OnActivate = ancienOnActivate_;
    application->OnMinimize = ancienOnMinimize_;
    if (wndProcReplaced_) WindowManager().SubclassWindow(application->Handle(), ancienneWndProc_);
    wndProcReplaced_ = false;
}

void TPiconeBarreTache::Loaded() {
    TComponent::Loaded();
    if (Designing()) return;
    // The style AppWndProc compares with later; it has to be known before the icon is shown, as
    // that comparison counts only from then on.
    formStyleCopie_ = FormStyleOfOwner();
    AjouteIcone();
    // From here on SetPetiteIconeVisible acts at once instead of just storing its value.
    charge_ = true;
    // The number may have been read before ImageList was linked, when AfficheImage could show
    // nothing, so it is applied again now.
    AfficheImage(numIconeImageList_);
}

void TPiconeBarreTache::Notification(vcl::TComponent* component, vcl::TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != vcl::TOperation::opRemove) return;
    // Without this, a later click or timer tick would use a component that is gone.
    if (component == MenuPop) MenuPop = nullptr;
    if (component == ImageList) ImageList = nullptr;
}

platform::WindowManager& TPiconeBarreTache::WindowManager() { return vcl::CurrentPlatform().windowManager; }
platform::Shell& TPiconeBarreTache::Shell() { return vcl::CurrentPlatform().shell; }

WindowHandle TPiconeBarreTache::ApplicationHandle() { return vcl::Application() ? vcl::Application()->Handle() : 0; }

// Without a form the answer stays 0, so AppWndProc never sees a change of style.
int TPiconeBarreTache::FormStyleOfOwner() const { return fiche_ ? static_cast<int>(fiche_->FormStyle()) : 0; }

// --- the icon in the notification area ------------------------------------------------------

// Every call passes the same record: a modify or a delete sends the values
// of the last add with the newest icon and tip. Its result is not looked at.
void TPiconeBarreTache::Notify(uint32_t message) { Shell().ShellNotifyIcon(message, donneesIcone_); }

// szTip is left alone, so a hint set before loading is still there when the icon is added. The
// window handle is asked for anew each time, since the receiver may have been made again.
void TPiconeBarreTache::FillRecord() {
    donneesIcone_.cbSize = 88;
    donneesIcone_.hWnd = pourHandle_->Handle();  // makes the receiver, and the form, when needed
    donneesIcone_.uID = 1;
    // The shell reads the callback message, the icon and the tip only when their flags are set.
    donneesIcone_.uFlags = kNifMessage | kNifIcon | kNifTip;
    donneesIcone_.uCallbackMessage = WM_ICONE_NOTIFY;
    donneesIcone_.hIcon = icone_->Handle();
}

// Also called when the taskbar was made again: iconeAffichee_ is then still true, but the new
// taskbar has no icon, so the add is sent without testing it.
void TPiconeBarreTache::AjouteIcone() {
    if (Designing()) return;
    FillRecord();
    if (!petiteIconeVisible_) return;
    Notify(kNimAdd);
    iconeAffichee_ = true;
}

void TPiconeBarreTache::SetPetiteIconeVisible(bool value) {
    if (value == petiteIconeVisible_) return;
    petiteIconeVisible_ = value;
    if (Designing() || !charge_) return;  // it takes effect at Loaded
    if (value && !iconeAffichee_) {
        AjouteIcone();
        return;
    }
    if (iconeAffichee_) Notify(kNimDelete);
    iconeAffichee_ = false;
}

// Icons from a file, from the image list and from the animation all pass through here. Before the
// icon is shown, only the record changes, and the add sends it later.
void TPiconeBarreTache::SetIcone(const vcl::TIcon* value) {
    icone_->Assign(value);
    if (Designing()) return;
    donneesIcone_.hIcon = icone_->Handle();
    if (iconeAffichee_) Notify(kNimModify);
}

// In the designer the name is only stored and no file is read. An empty name keeps the current
// icon.
void TPiconeBarreTache::SetIconeFileName(const std::string& value) {
    iconeFileName_ = value;
    if (Designing() || value.empty()) return;
    vcl::TIcon loaded;
    loaded.LoadFromFile(value, vcl::CurrentPlatform().files);
    SetIcone(&loaded);
}

void TPiconeBarreTache::SetHint(const std::string& value) {
    hint_ = value;
    if (Designing()) return;
    // hint_ keeps the whole text and only the tip is cut: of 80 bytes, 63 are copied and the NUL
    // goes to szTip[63].
    const size_t length = std::min(value.size(), kMaxTip);
    std::memcpy(donneesIcone_.szTip, value.data(), length);
    donneesIcone_.szTip[length] = '\0';
    if (iconeAffichee_) Notify(kNimModify);
}

// The application window's procedure for the component's life: the taskbar
// restarting loses every icon, and a form made again after a change of its
// style has a receiver window the shell doesn't know.
LResult TPiconeBarreTache::AppWndProc(uint32_t message, WParam wParam, LParam lParam) {
    if (message == msgTaskbarCreated_) AjouteIcone();
    // Decided once, before the message goes on, so that the delete and the add below always come
    // as a pair.
    const bool restyled = message == kWmWindowPosChanging && iconeAffichee_ && FormStyleOfOwner() != formStyleCopie_;
    // Sent before the old procedure runs, while the record still holds the receiver window the
    // shell knows. AjouteIcone then fills in the new handle.
    if (restyled) Notify(kNimDelete);
    const LResult result =
        WindowManager().CallWindowProc(ancienneWndProc_, ApplicationHandle(), message, wParam, lParam);
    if (restyled) {
        AjouteIcone();
        formStyleCopie_ = FormStyleOfOwner();
    }
    return result;
}

// --- hiding and showing the application ---------------------------------------------------

void TPiconeBarreTache::FicheClose(vcl::TComponent* sender, vcl::TCloseAction& action) {
    // The earlier handler goes first; when reduireSiFin_ is set, the action it chose is replaced
    // by caNone, so the form is hidden and not closed.
    if (ancienOnClose_) ancienOnClose_(sender, action);
    if (!reduireSiFin_) return;
    WindowManager().ShowWindow(ApplicationHandle(), kSwHide);
    if (fiche_) fiche_->SetVisible(false);
    action = vcl::TCloseAction::caNone;
}

void TPiconeBarreTache::AppActivate(vcl::TComponent* sender) {
    if (Designing()) return;
    if (ancienOnActivate_) ancienOnActivate_(sender);
    // Activation can bring the application's window back, so it is hidden again while its button
    // is switched off.
    if (!grandeIconeVisible_) WindowManager().ShowWindow(ApplicationHandle(), kSwHide);
}

void TPiconeBarreTache::AppMinimize(vcl::TComponent* sender) {
    if (ancienOnMinimize_) ancienOnMinimize_(sender);
    if (CacherSiMinimize) WindowManager().ShowWindow(ApplicationHandle(), kSwHide);
}

// An unchanged value is applied too: MontreApplication relies on that to set the button right
// after Restore.
void TPiconeBarreTache::SetGrandeIconeVisible(bool value) {
    grandeIconeVisible_ = value;
    if (Designing()) return;
    WindowManager().ShowWindow(ApplicationHandle(), value ? kSwShow : kSwHide);
}

// There is no test for an unchanged value, because FicheClose and AppMinimize hide windows without
// touching applicationCachee_. A click must be able to show the application even when the flag is
// already false.
void TPiconeBarreTache::SetApplicationCachee(bool value) {
    applicationCachee_ = value;
    if (Designing()) return;
    if (value)
        CacheApplication();
    else
        MontreApplication();
}

void TPiconeBarreTache::CacheApplication() {
    WindowManager().ShowWindow(ApplicationHandle(), kSwHide);
    vcl::TApplication* application = vcl::Application();
    if (!application) return;
    if (application->MainForm())
        application->MainForm()->SetVisible(false);
    else
        application->ShowMainForm = false;  // the loop won't show it when it starts
}

// Restore comes first, then the form is shown and painted at once. The button's switch is applied
// after Restore, which may have shown the application's window, and the form is brought to the
// front last.
void TPiconeBarreTache::MontreApplication() {
    vcl::TApplication* application = vcl::Application();
    if (!application || !application->MainForm()) return;
    vcl::TWinControl* main = application->MainForm();
    application->Restore();
    main->SetVisible(true);
    WindowManager().InvalidateRect(main->Handle(), true);
    WindowManager().UpdateWindow(main->Handle());
    SetGrandeIconeVisible(grandeIconeVisible_);
    WindowManager().SetForegroundWindow(main->Handle());
}

// --- animation and flashing -----------------------------------------------------------------

void TPiconeBarreTache::AfficheImage(int number) {
    // Stored before the checks, even when nothing can be shown: the animation counts on from it,
    // and TimerAnimationTimer uses it to notice an entry past the list's end.
    numIconeAffichee_ = number;
    if (!ImageList) return;
    if (number < 0 || number > kMaxImageNumber || number >= ImageList->Count()) return;
    vcl::TIcon image;
    ImageList->GetIcon(number, image);
    SetIcone(&image);
}

void TPiconeBarreTache::SetNumIconeImageList(int value) {
    numIconeImageList_ = value;
    // While the animation runs the number is only kept; SetAnimation shows it when the animation
    // stops.
    if (!animation_) AfficheImage(value);
}

void TPiconeBarreTache::SetAnimation(bool value) {
    animation_ = value;
    if (Designing()) return;
    timerAnimation_->SetEnabled(value);
    if (!value) AfficheImage(numIconeImageList_);  // the resting image comes back
}

void TPiconeBarreTache::SetIntervalAnimation(int value) {
    intervalAnimation_ = value;
    timerAnimation_->SetInterval(static_cast<uint32_t>(value));
}

void TPiconeBarreTache::SetOrdreImageListAffiche(const std::string& value) {
    // The whole text is checked before anything is stored, so a refused one leaves the previous
    // order in force. Spaces are refused too: "0, 2" throws.
    for (char c : value) {
        if (c != ',' && (c < '0' || c > '9')) throw ExceptionNumsImageLIstAffiche();
    }
    // "0,2,1" has two separators and so three entries. An empty text gives 0, which makes the
    // animation go through the whole list.
    nbEntreesOrdre_ = value.empty() ? 0 : CompteSeparateurs(",", value) + 1;
    ordreImageListAffiche_ = value;
}

void TPiconeBarreTache::TimerAnimationTimer(vcl::TComponent*) {
    if (!ImageList || ImageList->Count() == 0) return;
    const int count = ImageList->Count();
    if (nbEntreesOrdre_ == 0) {
        // With four images, 2 is followed by 3, and 3 by 0.
        AfficheImage(numIconeAffichee_ < count - 1 ? numIconeAffichee_ + 1 : 0);
        return;
    }
    // Moves on before reading: with three entries, position 2 becomes 3 and wraps to 0. This also
    // catches a position left over from a longer order.
    if (++posOrdre_ > nbEntreesOrdre_ - 1) posOrdre_ = 0;
    // An empty field, as in "1,,2", counts as image 0. With four images, entry 9 changes no icon
    // but is stored as the current number, and the test below then shows image 3.
    AfficheImage(base::StrToIntDef(ExtraitChamp(",", ordreImageListAffiche_, posOrdre_), 0));
    // An entry past the last image shows the last one.
    if (numIconeAffichee_ >= count - 1) AfficheImage(count - 1);
}

void TPiconeBarreTache::SetGrandeIconBlink(bool value) {
    grandeIconBlink_ = value;
    if (Designing()) return;
    timerBlink_->SetEnabled(value);
    if (!value) ArreteClignotement();
}

void TPiconeBarreTache::SetIntervalGrandeIconeBlink(int value) {
    intervalGrandeIconeBlink_ = value;
    timerBlink_->SetInterval(static_cast<uint32_t>(value));
}

// Each call with true turns the button from one state to the other, so a full blink takes two
// ticks. Stopping the timer alone could leave it lit, hence ArreteClignotement.
void TPiconeBarreTache::TimerBlinkTimer(vcl::TComponent*) { Shell().FlashWindow(ApplicationHandle(), true); }

// FlashWindowEx stops a flash for good; systems without it get the button
// turned back once.
void TPiconeBarreTache::ArreteClignotement() {
    platform::Shell& shell = Shell();
    // FlashWindowEx is looked up at run time because it may be absent. Once the library is loaded,
    // both branches below reach the FreeLibrary that matches this call.
    const ModuleHandle user32 = shell.LoadLibrary("user32.dll");
    if (!user32) {
        shell.FlashWindow(ApplicationHandle(), false);
        return;
    }
    const auto flashWindowEx = shell.GetFlashWindowEx(user32);
    if (flashWindowEx) {
        // Only the window is set; the other fields keep the defaults FlashInfo gives them, and
        // those decide what the call does.
        FlashInfo info;
        info.hwnd = ApplicationHandle();
        flashWindowEx(info);
    } else {
        shell.FlashWindow(ApplicationHandle(), false);
    }
    shell.FreeLibrary(user32);
}

// --- the design's properties -----------------------------------------------------------------

void TPiconeBarreTache::SetProperty(const std::string& name, const vcl::design::Value& v, vcl::design::Binder& binder) {
    // Values go through the setters, so some act while the design is still being read, as
    // GrandeIconeVisible does, and others wait for Loaded. Component references are handed to the
    // binder with a function that stores them; one of the wrong class is stored as null. Names not
    // listed here go to TComponent.
    if (name == "MenuPop")
        binder.Reference(v, [this](vcl::TComponent* c) { MenuPop = dynamic_cast<vcl::TPopupMenu*>(c); });
    else if (name == "ReduireSiFin")
        SetReduireSiFin(v.AsBoolean());
    else if (name == "CacherSiMinimize")
        CacherSiMinimize = v.AsBoolean();
    else if (name == "PetiteIconeVisible")
        SetPetiteIconeVisible(v.AsBoolean());
    else if (name == "GrandeIconeVisible")
        SetGrandeIconeVisible(v.AsBoolean());
    else if (name == "ApplicationCachee")
        SetApplicationCachee(v.AsBoolean());
    else if (name == "IconeFileName")
        SetIconeFileName(v.AsString());
    else if (name == "ImageList")
        binder.Reference(v, [this](vcl::TComponent* c) { ImageList = dynamic_cast<vcl::TImageList*>(c); });
    else if (name == "OrdreImageListAffiche")
        SetOrdreImageListAffiche(v.AsString());
    else if (name == "IntervalAnimation")
        SetIntervalAnimation(v.AsInteger());
    else if (name == "Animation")
        SetAnimation(v.AsBoolean());
    else if (name == "NumIconeImageList")
        SetNumIconeImageList(v.AsInteger());
    else if (name == "Hint")
        SetHint(v.AsString());
    else if (name == "GrandeIconBlink")
        SetGrandeIconBlink(v.AsBoolean());
    else if (name == "IntervalGrandeIconeBlink")
        SetIntervalGrandeIconeBlink(v.AsInteger());
    else if (name == "OuvreSiClicGauche")
        OuvreSiClicGauche = v.AsBoolean();
    else if (name == "OuvreSiDblClick")
        OuvreSiDblClick = v.AsBoolean();
    else if (name == "MenuSiClicDroit")
        MenuSiClicDroit = v.AsBoolean();
    else if (name == "MenuSiClicGauche")
        MenuSiClicGauche = v.AsBoolean();
    else if (name == "OnMouseUp")
        OnMouseUp = binder.Mouse(v);
    else if (name == "OnMouseDown")
        OnMouseDown = binder.Mouse(v);
    else if (name == "OnMouseMove")
        OnMouseMove = binder.MouseMove(v);
    else if (name == "OnDblClick")
        OnDblClick = binder.Notify(v);
    else
        TComponent::SetProperty(name, v, binder);
}

}  // namespace tray
