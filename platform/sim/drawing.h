// The simulated GDI: nothing reaches pixels. It keeps what GDI keeps: each
// open device context with its window and state (font, colours, background
// mode, clip) and the states SaveDC saved, and the fonts made; a program may
// read a context's state as Windows lets it. System colours are those of
// Windows 2000's classic scheme; text is measured with a fixed metric
// derived from the font's height. A call Windows would refuse or that leaks
// (a context used after its release, a font deleted while selected, EndPaint
// without BeginPaint) is a misuse (misuse.h). The test's record of what a
// window painted is its hands' (tests/hands).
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

    // --- what a program may read of a context ---------------------------------
    // WindowFromDC: the window of an open context; 0 for any other.
    platform::WindowHandle WindowFromDC(platform::DeviceContext dc) const;
    // The state of an open context, as GetCurrentObject(OBJ_FONT) with
    // GetObject, GetTextColor, GetBkColor, GetBkMode and GetClipBox read it;
    // null for any other.
    const DcState* CurrentState(platform::DeviceContext dc) const;

    // --- what a test reads back ----------------------------------------------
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

    SimWindowManager& windows_;
    std::map<platform::DeviceContext, Context> dcs_;
    std::map<platform::WindowHandle, platform::DeviceContext> painting_;
    std::map<platform::FontHandle, platform::FontDesc> fonts_;
    platform::DeviceContext nextDc_ = 0x7000;
    platform::FontHandle nextFont_ = 0x9000;
};

}  // namespace sim
