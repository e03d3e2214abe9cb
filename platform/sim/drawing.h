// The simulated GDI: nothing reaches pixels, but every call made on a
// window's device context is recorded in order, with the state the context
// had then (font, colours, clip), so that a test reads back what a window
// painted. System colours are those of Windows 2000's classic scheme; text
// is measured with a fixed metric derived from the font's height. A call
// Windows would refuse or that leaks (a context used after its release, a
// font deleted while selected, EndPaint without BeginPaint) is a misuse (misuse.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/drawing.h"

namespace sim {

class SimWindowManager;

// A device context's state, as SaveDC keeps it.
struct DcState {
    platform::FontHandle font = 0;
    platform::FontDesc fontDesc;
    platform::ColorRef textColor = 0x000000;  // black, as Windows starts a DC
    platform::ColorRef bkColor = 0xFFFFFF;
    int bkMode = platform::kOpaque;
    platform::Rect clip;  // in the window's client coordinates
};

enum class DrawKind {
    BeginPaint,
    EndPaint,
    GetDC,
    ReleaseDC,
    FillRect,
    DrawEdge,
    SelectFont,
    SetTextColor,
    SetBkMode,
    SetBkColor,
    DrawText,
    StretchDIBits,
    SaveDC,
    RestoreDC,
    IntersectClipRect,
};

struct DrawCall {
    DrawKind kind;
    platform::WindowHandle window = 0;  // the device context's
    platform::DeviceContext dc = 0;
    // The call's own arguments, as far as it has them.
    platform::Rect rect;           // FillRect, DrawEdge, DrawText (as given), StretchDIBits, IntersectClipRect
    platform::ColorRef color = 0;  // FillRect, SetTextColor, SetBkColor
    uint32_t flags = 0;            // DrawEdge's sides, DrawText's format, SetBkMode's mode
    uint32_t edge = 0;             // DrawEdge's edges
    std::string text;              // DrawText
    platform::DibPixels pixels;    // StretchDIBits: a copy
    // The context's state once the call was made.
    DcState state;
};

class SimDrawing : public platform::Drawing {
public:
    explicit SimDrawing(SimWindowManager& windows);

    platform::DeviceContext BeginPaint(platform::WindowHandle hwnd, platform::Rect& paint) override;
    void EndPaint(platform::WindowHandle hwnd) override;
    platform::DeviceContext GetDC(platform::WindowHandle hwnd) override;
    void ReleaseDC(platform::WindowHandle hwnd, platform::DeviceContext dc) override;
    platform::ColorRef GetSysColor(int index) override;
    void FillRect(platform::DeviceContext dc, const platform::Rect& rect, platform::ColorRef color) override;
    void DrawEdge(platform::DeviceContext dc, const platform::Rect& rect, uint32_t edge, uint32_t flags) override;
    platform::FontHandle CreateFont(const platform::FontDesc& desc) override;
    void DeleteFont(platform::FontHandle font) override;
    platform::FontHandle SelectFont(platform::DeviceContext dc, platform::FontHandle font) override;
    void SetTextColor(platform::DeviceContext dc, platform::ColorRef color) override;
    void SetBkMode(platform::DeviceContext dc, int mode) override;
    void SetBkColor(platform::DeviceContext dc, platform::ColorRef color) override;
    int DrawText(platform::DeviceContext dc, const std::string& text, platform::Rect& rect, uint32_t format) override;
    void StretchDIBits(platform::DeviceContext dc, const platform::Rect& dest,
                       const platform::DibPixels& pixels) override;
    int SaveDC(platform::DeviceContext dc) override;
    void RestoreDC(platform::DeviceContext dc, int saved) override;
    void IntersectClipRect(platform::DeviceContext dc, const platform::Rect& rect) override;

    // --- what a test reads back ----------------------------------------------
    // The calls made on this window's device contexts.
    std::vector<DrawCall> CallsOn(platform::WindowHandle hwnd) const;
    void ClearCalls() { calls_.clear(); }
    // Device contexts not yet released or ended, and fonts not yet deleted.
    size_t OpenDCs() const { return dcs_.size(); }
    size_t LiveFonts() const { return fonts_.size(); }

    // The fixed metric text is measured with: average character width and
    // line height for a font.
    static int CharWidth(const platform::FontDesc& font);
    static int LineHeight(const platform::FontDesc& font);

private:
    struct Context {
        platform::WindowHandle window = 0;
        bool painting = false;  // from BeginPaint rather than GetDC
        DcState state;
        std::vector<DcState> saved;
    };

    platform::DeviceContext Open(platform::WindowHandle hwnd, bool painting);
    Context* Find(platform::DeviceContext dc, const char* call);
    DrawCall& Record(DrawKind kind, platform::DeviceContext dc);

    SimWindowManager& windows_;
    std::map<platform::DeviceContext, Context> dcs_;
    std::map<platform::WindowHandle, platform::DeviceContext> painting_;
    std::map<platform::FontHandle, platform::FontDesc> fonts_;
    platform::DeviceContext nextDc_ = 0x7000;
    platform::FontHandle nextFont_ = 0x9000;
    std::vector<DrawCall> calls_;
};

}  // namespace sim
