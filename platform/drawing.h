// The GDI calls Velmora paints with: a window's paint cycle, flat colours, a
// bevel, text in a font, and pixels stretched onto the screen. One method per
// Windows function (ANSI forms), as in window_manager.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/dib.h"
#include "platform/win32_types.h"

#undef DrawText
#undef CreateFont
#undef GetTextExtentPoint32

namespace platform {

using DeviceContext = uintptr_t;  // HDC
using FontHandle = uintptr_t;     // HFONT
using formats::ColorRef;          // COLORREF, 0x00BBGGRR
using formats::DibPixels;

constexpr ColorRef Rgb(uint8_t r, uint8_t g, uint8_t b) { return r | g << 8 | b << 16; }

// GetSysColor indexes (COLOR_*).
enum : int {
    kColorWindow = 5,
    kColorWindowText = 8,
    kColorBtnFace = 15,
    kColorBtnShadow = 16,
    kColorBtnText = 18,
    kColorBtnHighlight = 20,
    kColorInfoText = 23,
    kColorInfoBk = 24,
};

// DrawEdge edges (BDR_*) and sides (BF_*).
enum : uint32_t {
    kBdrRaisedOuter = 0x0001,
    kBdrSunkenOuter = 0x0002,
    kBdrRaisedInner = 0x0004,
    kBdrSunkenInner = 0x0008,
    kBfRect = 0x000F,
};

// DrawTextA formats (DT_*).
enum : uint32_t {
    kDtLeft = 0x0000,
    kDtCenter = 0x0001,
    kDtVCenter = 0x0004,
    kDtSingleLine = 0x0020,
    kDtExpandTabs = 0x0040,
    kDtNoClip = 0x0100,
    kDtCalcRect = 0x0400,
    kDtNoPrefix = 0x0800,
};

// SetBkMode.
enum : int {
    kTransparent = 1,
    kOpaque = 2,
};

// What CreateFontA is given (LOGFONTA, as far as Velmora fills it in).
struct FontDesc {
    int32_t height = -11;  // negative: character height in pixels
    int32_t weight = 400;  // FW_NORMAL; FW_BOLD is 700
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t charset = 1;  // DEFAULT_CHARSET
    std::string face = "MS Sans Serif";
};

class Drawing {
public:
    virtual ~Drawing() = default;
    // BeginPaint: the device context of the window's update region; `paint`
    // receives the rectangle to repaint. EndPaint ends the cycle.
    virtual DeviceContext BeginPaint(WindowHandle hwnd, Rect& paint) = 0;
    virtual void EndPaint(WindowHandle hwnd) = 0;
    // GetDC / ReleaseDC: a window's client area outside a paint cycle (to measure text).
    virtual DeviceContext GetDC(WindowHandle hwnd) = 0;
    virtual void ReleaseDC(WindowHandle hwnd, DeviceContext dc) = 0;
    // GetSysColor.
    virtual ColorRef GetSysColor(int index) = 0;
    // FillRect with a solid brush of that colour.
    virtual void FillRect(DeviceContext dc, const Rect& rect, ColorRef color) = 0;
    // DrawEdge.
    virtual void DrawEdge(DeviceContext dc, const Rect& rect, uint32_t edge, uint32_t flags) = 0;
    // CreateFontIndirectA; DeleteObject for a font; SelectObject of a font,
    // returning the one it replaces.
    virtual FontHandle CreateFont(const FontDesc& desc) = 0;
    virtual void DeleteFont(FontHandle font) = 0;
    virtual FontHandle SelectFont(DeviceContext dc, FontHandle font) = 0;
    // SetTextColor, SetBkMode, SetBkColor.
    virtual void SetTextColor(DeviceContext dc, ColorRef color) = 0;
    virtual void SetBkMode(DeviceContext dc, int mode) = 0;
    virtual void SetBkColor(DeviceContext dc, ColorRef color) = 0;
    // DrawTextA in the selected font; with DT_CALCRECT it only measures, and
    // `rect` receives the text's extent. Returns the text's height.
    virtual int DrawText(DeviceContext dc, const std::string& text, Rect& rect, uint32_t format) = 0;
    // StretchDIBits(dc, dest..., 0, 0, width, height, bits, info, DIB_RGB_COLORS, SRCCOPY).
    virtual void StretchDIBits(DeviceContext dc, const Rect& dest, const DibPixels& pixels) = 0;
    // SaveDC: a level that RestoreDC takes back to (clip, font, colours); 0 on failure.
    virtual int SaveDC(DeviceContext dc) = 0;
    virtual void RestoreDC(DeviceContext dc, int saved) = 0;
    // IntersectClipRect: what is drawn next stays inside `rect` too.
    virtual void IntersectClipRect(DeviceContext dc, const Rect& rect) = 0;
};

}  // namespace platform
