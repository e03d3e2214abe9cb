// How a panel, a label and a picture draw themselves, and which windowless control a point
// of its parent falls on.
#include "vcl/extctrls.h"

#include "pictures/dib.h"
#include "vcl/design_binder.h"
#include "vcl/paint.h"

namespace vcl {

using namespace platform;

namespace {

// A label's text: left-aligned, tabs expanded, "&" marking an access key as
// the system does by default, and nothing cut at the label's edges.
constexpr uint32_t kLabelFormat = kDtLeft | kDtExpandTabs | kDtNoClip;

Drawing& Gdi() { return CurrentPlatform().drawing; }

}  // namespace

// --- TPanel ------------------------------------------------------------------------

void TPanel::SetProperty(const std::string& name, const design::Value& v, design::Binder& binder) {
    if (name == "BevelWidth")
        bevelWidth_ = v.AsInteger();
    else
        TWinControl::SetProperty(name, v, binder);
}

// A raised outer bevel, BevelWidth pixels wide.
// A container: its background is not painted over its child windows.
void TPanel::MakeCreateParams(CreateParams& params) {
    TWinControl::MakeCreateParams(params);
    params.style |= kWsClipChildren;
}

void TPanel::Paint(DeviceContext dc) {
    Rect edge;
    WindowManager().GetClientRect(Handle(), edge);
    for (int i = 0; i < bevelWidth_; ++i) {
        Gdi().DrawEdge(dc, edge, kBdrRaisedInner, kBfRect);
        edge = Rect{edge.left + 1, edge.top + 1, edge.right - 1, edge.bottom - 1};
    }
}

// --- TGraphicControl ---------------------------------------------------------------

void TGraphicControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    TControl::SetBounds(left, top, width, height);
    Invalidate();
}

void TGraphicControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    TControl::SetVisible(visible);
    Invalidate();
}

void TGraphicControl::Invalidate() {
    TWinControl* parent = Parent();
    if (parent && parent->HandleAllocated()) CurrentPlatform().windowManager.InvalidateRect(parent->Handle(), true);
}

// --- TLabel --------------------------------------------------------------------------

void TLabel::SetCaption(const std::string& caption) {
    TControl::SetCaption(caption);
    AdjustBounds();
    Invalidate();
}

void TLabel::SetParent(TWinControl* parent) {
    TControl::SetParent(parent);
    AdjustBounds();
}

void TLabel::SetProperty(const std::string& name, const design::Value& v, design::Binder& binder) {
    if (name == "AutoSize") {
        autoSize_ = v.AsBoolean();
        AdjustBounds();
    } else {
        TGraphicControl::SetProperty(name, v, binder);
    }
}

// Measured on the parent's window, in the label's font; an empty caption
// still takes a line's height. The label keeps its place.
void TLabel::AdjustBounds() {
    TWinControl* parent = Parent();
    if (!autoSize_ || !parent || !parent->HandleAllocated()) return;
    const WindowHandle hwnd = parent->Handle();
    const DeviceContext dc = Gdi().GetDC(hwnd);
    if (!dc) return;
    Rect extent;
    {
        SelectedFont font(Gdi(), dc, FontOf(*this));
        Gdi().DrawText(dc, caption_.empty() ? " " : caption_, extent, kLabelFormat | kDtCalcRect);
    }
    Gdi().ReleaseDC(hwnd, dc);
    SetBounds(left_, top_, extent.Width(), extent.Height());
}

// A label of its own colour fills its bounds with it; any other lets its
// parent show through. A disabled label's text looks engraved.
void TLabel::Paint(DeviceContext dc) {
    const Rect bounds = BoundsOf(*this);
    const bool ownColor = !ParentColor() && Color() != clNone;
    if (ownColor) {
        Gdi().FillRect(dc, bounds, ColorToRGB(Color()));
        Gdi().SetBkColor(dc, ColorToRGB(Color()));
    }
    Gdi().SetBkMode(dc, ownColor && Enabled() ? kOpaque : kTransparent);
    SelectedFont font(Gdi(), dc, FontOf(*this));
    if (Enabled()) {
        DrawCaption(dc, bounds, ColorToRGB(FontOf(*this).color));
        return;
    }
    DrawCaption(dc, Rect{bounds.left + 1, bounds.top + 1, bounds.right + 1, bounds.bottom + 1},
                Gdi().GetSysColor(kColorBtnHighlight));
    DrawCaption(dc, bounds, Gdi().GetSysColor(kColorBtnShadow));
}

void TLabel::DrawCaption(DeviceContext dc, Rect rect, ColorRef color) {
    Gdi().SetTextColor(dc, color);
    Gdi().DrawText(dc, caption_, rect, kLabelFormat);
}

// --- TImage --------------------------------------------------------------------------

// A bitmap keeps only what the control draws of it: the control's size when
// stretched over it, its own otherwise (AutoSize gives the control that).
TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    picture_.OnChange = [this] { PictureChanged(); };
    picture_.DrawSizeFor = [this](int width, int height) {
        return stretch_ && !autoSize_ ? pictures::PixelSize{Width(), Height()} : pictures::PixelSize{width, height};
    };
}

void TImage::SetProperty(const std::string& name, const design::Value& v, design::Binder& binder) {
    if (name == "Stretch")
        stretch_ = v.AsBoolean();
    else if (name == "Transparent")
        transparent_ = v.AsBoolean();
    else if (name == "AutoSize") {
        autoSize_ = v.AsBoolean();
        PictureChanged();
    } else if (name == "Picture.Resource")
        picture_.LoadBitmapResource(v.AsString(), CurrentPlatform().resources);
    else
        TGraphicControl::SetProperty(name, v, binder);
}

// AutoSize gives the control the picture's size; on screen the new picture shows at once.
void TImage::PictureChanged() {
    const TGraphic* graphic = picture_.Graphic();
    if (autoSize_ && graphic && graphic->Width() > 0 && graphic->Height() > 0)
        SetBounds(left_, top_, graphic->Width(), graphic->Height());
    Invalidate();
}

// Stretched over the whole control, proportions lost, or at its own size
// from the top left corner. A transparent picture shows its parent's colour
// wherever it has the colour of its bottom-left pixel.
void TImage::Paint(DeviceContext dc) {
    TGraphic* graphic = picture_.Graphic();
    if (!graphic) return;
    const Rect dest =
        stretch_ ? BoundsOf(*this) : Rect{left_, top_, left_ + graphic->Width(), top_ + graphic->Height()};
    const pictures::DibPixels* pixels = graphic->Pixels(dest.Width(), dest.Height());
    if (!pixels) return;
    if (transparent_ && Parent()) {
        Gdi().StretchDIBits(dc, dest, pictures::WithTransparentColorReplaced(*pixels, ColorToRGB(ColorOf(*Parent()))));
    } else {
        Gdi().StretchDIBits(dc, dest, *pixels);
    }
}

TGraphicControl* GraphicControlAt(TWinControl& parent, int x, int y) {
    const auto& controls = parent.Controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        auto* g = dynamic_cast<TGraphicControl*>(*it);
        if (g && g->Visible() && x >= g->Left() && x < g->Left() + g->Width() && y >= g->Top() &&
            y < g->Top() + g->Height())
            return g;
    }
    return nullptr;
}

}  // namespace vcl
