#include "vcl/forms.h"

#include <algorithm>

#include "vcl/application.h"
#include "vcl/exceptions.h"

namespace vcl {

using namespace platform;

TForm::TForm(TComponent* owner) : TWinControl(owner) { visible_ = false; }

bool TForm::HasBorderIcon(const std::string& icon) const {
    return std::find(borderIcons_.begin(), borderIcons_.end(), icon) != borderIcons_.end();
}

void TForm::InitializeForm(design::Published& published, const std::string& designText) {
    design::Reader::ReadRoot(*this, published, designText);
    if (OnCreate) {
        try {
            OnCreate(this);
        } catch (...) {
            if (!Application()) throw;
            Application()->HandleException(std::current_exception());
        }
    }
    if (Application()) Application()->FormCreated(this);
}

void TForm::MakeCreateParams(CreateParams& params) {
    TWinControl::MakeCreateParams(params);
    params.style &= ~(kWsChild | kWsOverlapped);
    switch (borderStyle_) {
        case TFormBorderStyle::bsDialog:
            params.style |= kWsPopup | kWsCaption | kWsSysMenu;
            params.exStyle |= kWsExDlgModalFrame | kWsExWindowEdge;
            break;
        case TFormBorderStyle::bsSingle:
            params.style |= kWsCaption | kWsBorder;
            break;
        case TFormBorderStyle::bsNone:
            params.style |= kWsPopup;
            break;
        default:
            params.style |= kWsCaption | kWsThickFrame;
            break;
    }
    if (borderStyle_ != TFormBorderStyle::bsDialog && borderStyle_ != TFormBorderStyle::bsNone) {
        if (HasBorderIcon("biSystemMenu")) params.style |= kWsSysMenu;
        if (HasBorderIcon("biMinimize")) params.style |= kWsMinimizeBox;
        if (HasBorderIcon("biMaximize") && borderStyle_ == TFormBorderStyle::bsSizeable) params.style |= kWsMaximizeBox;
    }
}

// The design gives the client area; the frame around it is the system's.
void TForm::CreateWnd() {
    if (clientWidth_ > 0) width_ = clientWidth_;
    if (clientHeight_ > 0) height_ = clientHeight_;
    TWinControl::CreateWnd();
    Rect window, client;
    Windowing().GetWindowRect(Handle(), window);
    Windowing().GetClientRect(Handle(), client);
    width_ = clientWidth_ + window.Width() - client.Width();
    height_ = clientHeight_ + window.Height() - client.Height();
    Windowing().MoveWindow(Handle(), left_, top_, width_, height_, false);
}

void TForm::Show() {
    SetVisible(true);
    Windowing().SetForegroundWindow(Handle());
}

void TForm::Close() {
    if (Application() && Application()->MainForm() == this) {
        Hide();
        Application()->Terminate();
    } else {
        Hide();
    }
}

LResult TForm::WndProc(uint32_t message, WParam wParam, LParam lParam) {
    if (message == kWmClose) {
        Close();
        return 0;
    }
    return TWinControl::WndProc(message, wParam, lParam);
}

void TForm::SetProperty(const std::string& name, const design::Value& v, design::Reader& reader) {
    if (name == "ClientWidth") clientWidth_ = v.AsInteger();
    else if (name == "ClientHeight") clientHeight_ = v.AsInteger();
    else if (name == "BorderStyle") {
        const std::string& s = v.AsIdentifier();
        borderStyle_ = s == "bsSingle"   ? TFormBorderStyle::bsSingle
                       : s == "bsDialog" ? TFormBorderStyle::bsDialog
                       : s == "bsNone"   ? TFormBorderStyle::bsNone
                                         : TFormBorderStyle::bsSizeable;
    } else if (name == "BorderIcons") {
        borderIcons_ = v.items;
    } else if (name == "OnCreate") {
        OnCreate = reader.Notify(v);
    } else if (name == "PixelsPerInch" || name == "TextHeight") {
        v.AsInteger();  // designed at 96 pixels per inch; nothing to scale
    } else {
        TWinControl::SetProperty(name, v, reader);
    }
}

}  // namespace vcl
