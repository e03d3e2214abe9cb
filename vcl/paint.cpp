// The paint cycle of our own class's windows: WM_ERASEBKGND fills the
// background, WM_PAINT draws the control and then the controls without a
// window that lie on it.
#include "vcl/paint.h"

#include <exception>

#include "vcl/application.h"
#include "vcl/extctrls.h"

namespace vcl {

using namespace platform;

namespace {

constexpr uint32_t kSystemColorFlag = 0x80000000u;

// clNone's ground: the About box is clNone and its first line is white, so
// it needs a dark ground; grey rather than navy keeps its blue link apart
// from it.
constexpr ColorRef kNoColorGround = Rgb(64, 64, 64);

}  // namespace

Rect BoundsOf(const TControl& c) { return Rect{c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()}; }

ColorRef ColorToRGB(int color) {
    const auto value = static_cast<uint32_t>(color);
    if (value & kSystemColorFlag) return CurrentPlatform().drawing.GetSysColor(static_cast<int>(value & 0xFF));
    if (color == clNone) return kNoColorGround;
    return value & 0x00FFFFFF;
}

int ColorOf(const TControl& control) {
    const TControl* c = &control;
    while (c->ParentColor() && c->Parent()) c = c->Parent();
    return c->Color();
}

const TFont& FontOf(const TControl& control) {
    const TControl* c = &control;
    while (c->ParentFont() && c->Parent()) c = c->Parent();
    return c->Font();
}

FontDesc FontDescOf(const TFont& font) {
    FontDesc desc;
    desc.height = font.height;
    desc.weight = font.bold ? 700 : 400;
    desc.italic = font.italic;
    desc.underline = font.underline;
    desc.strikeOut = font.strikeOut;
    desc.charset = static_cast<uint8_t>(font.charset);
    desc.face = font.name;
    return desc;
}

SelectedFont::SelectedFont(Drawing& drawing, DeviceContext dc, const TFont& font)
    : drawing_(drawing), dc_(dc), font_(drawing.CreateFont(FontDescOf(font))) {
    if (font_) previous_ = drawing_.SelectFont(dc_, font_);
}

SelectedFont::~SelectedFont() {
    if (!font_) return;
    if (previous_) drawing_.SelectFont(dc_, previous_);
    drawing_.DeleteFont(font_);
}

// --- TWinControl ----------------------------------------------------------------

LResult TWinControl::EraseBackground(DeviceContext dc) {
    Rect client;
    WindowManager().GetClientRect(handle_, client);
    CurrentPlatform().drawing.FillRect(dc, client, ColorToRGB(ColorOf(*this)));
    return 1;
}

// An error while drawing (a picture that turns out broken) ends in the
// application's error box once the paint cycle is over, not in its middle;
// the other controls are drawn all the same.
LResult TWinControl::PaintWindow() {
    Drawing& drawing = CurrentPlatform().drawing;
    Rect area;
    const DeviceContext dc = drawing.BeginPaint(handle_, area);
    if (!dc) return 0;
    std::exception_ptr failure;
    try {
        Paint(dc);
    } catch (...) {
        failure = std::current_exception();
    }
    for (TControl* c : controls_) {
        auto* graphic = dynamic_cast<TGraphicControl*>(c);
        if (!graphic || !graphic->Visible() || graphic->Width() <= 0 || graphic->Height() <= 0) continue;
        const int saved = drawing.SaveDC(dc);
        drawing.IntersectClipRect(dc, BoundsOf(*graphic));
        try {
            graphic->Paint(dc);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
        drawing.RestoreDC(dc, saved);
    }
    drawing.EndPaint(handle_);
    if (failure) {
        if (!Application()) std::rethrow_exception(failure);
        Application()->HandleException(failure);
    }
    return 0;
}

}  // namespace vcl
