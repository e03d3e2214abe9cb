// The spin edit: its field and arrows as two windows, the value read from the field's text,
// stepped by the arrows and the Up and Down keys, and brought within range when the focus leaves.
#include "vcl/spin.h"

#include <string>

#include "base/texts.h"
#include "vcl/design_binder.h"

namespace vcl {

using namespace platform;

void TSpinEdit::MakeCreateParams(CreateParams& params) {
    TWinControl::MakeCreateParams(params);
    params.className = "EDIT";
    params.style |= kEsAutoHScroll | kWsTabStop | kWsBorder;
    params.exStyle |= kWsExClientEdge;
}

// The arrows are a window of their own beside the field, made with it.
void TSpinEdit::CreateWnd() {
    TWinControl::CreateWnd();
    platform::WindowManager& w = WindowManager();
    upDown_ = w.CreateWindowEx(0, "msctls_updown32", "", kWsChild | kWsVisible | kUdsAlignRight, 0, 0, 0, 0,
                               w.GetParent(Handle()), 0);
    if (upDown_) {
        w.SendMessage(upDown_, kUdmSetBuddy, Handle(), 0);
        w.SendMessage(upDown_, kUdmSetRange32, static_cast<WParam>(minValue_), maxValue_);
    }
}

bool TSpinEdit::OwnsWindow(WindowHandle hwnd) const { return TWinControl::OwnsWindow(hwnd) || hwnd == upDown_; }

std::string TSpinEdit::Text() { return WindowManager().GetWindowText(Handle()); }

int TSpinEdit::Value() { return base::StrToIntDef(Text(), minValue_); }

void TSpinEdit::SetValue(int value) {
    const std::string text = std::to_string(base::SpinCheckValue(value, minValue_, maxValue_));
    SetCaption(text);
}

void TSpinEdit::Step(int delta) { SetValue(Value() + delta); }

// The arrows ask first: the step is taken here and theirs refused, so the
// field's text stays the one source of the value.
LResult TSpinEdit::NotifyReflect(const NotifyHeader& header, LParam lParam) {
    if (header.code != kUdnDeltaPos) return 0;
    const auto& change = *reinterpret_cast<const NotifyUpDown*>(lParam);
    Step(change.delta > 0 ? increment_ : -increment_);
    return 1;
}

LResult TSpinEdit::WndProc(uint32_t message, WParam wParam, LParam lParam) {
    switch (message) {
        case kWmKeyDown:
            if (wParam == kVkUp || wParam == kVkDown) {
                Step(wParam == kVkUp ? increment_ : -increment_);
                return 0;
            }
            break;
        case kWmChar: {
            // Digits, signs and the decimal separator; control characters pass.
            const auto c = static_cast<char>(wParam);
            const bool allowed = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == ',' || c == '.' ||
                                 static_cast<unsigned char>(c) < 0x20;
            if (!allowed) return 0;
            break;
        }
        case kWmKillFocus: {
            const LResult result = TWinControl::WndProc(message, wParam, lParam);
            const int value = Value();
            if (base::SpinCheckValue(value, minValue_, maxValue_) != value) SetValue(value);
            return result;
        }
        default:
            break;
    }
    return TWinControl::WndProc(message, wParam, lParam);
}

void TSpinEdit::SetProperty(const std::string& name, const design::Value& v, design::Binder& binder) {
    if (name == "MinValue")
        minValue_ = v.AsInteger();
    else if (name == "MaxValue")
        maxValue_ = v.AsInteger();
    else if (name == "Increment")
        increment_ = v.AsInteger();
    else if (name == "Value")
        SetValue(v.AsInteger());
    else
        TWinControl::SetProperty(name, v, binder);
}

}  // namespace vcl
