// What painting makes of the class library's colours and fonts.
#pragma once

#include "platform/drawing.h"
#include "vcl/controls.h"

namespace vcl {

// The colour a control without one of its own has (what clNone stands for).
constexpr int clNone = 0x1FFFFFFF;

// A colour as GDI takes it: a system colour (0x80000000 + COLOR_*) looked
// up, clNone a dark grey, an RGB value as it is.
platform::ColorRef ColorToRGB(int color);

// The colour and font a control paints with: its own, or its parent's when
// it takes its parent's.
int ColorOf(const TControl& control);
const TFont& FontOf(const TControl& control);

platform::FontDesc FontDescOf(const TFont& font);

// The control's rectangle in its parent's client coordinates.
platform::Rect BoundsOf(const TControl& control);

// A font made and selected into a device context for the object's life,
// then the previous one selected back and the font deleted.
class SelectedFont {
public:
    SelectedFont(platform::Drawing& drawing, platform::DeviceContext dc, const TFont& font);
    ~SelectedFont();
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    platform::Drawing& drawing_;
    platform::DeviceContext dc_;
    platform::FontHandle font_;
    platform::FontHandle previous_ = 0;
};

}  // namespace vcl
