// The test's record of what the program paints: a platform::Drawing that
// stands between the program and the simulated GDI, passes every call on and
// records each call made on a device context, in order, with the state the
// context had once it was made (read from the GDI as a program may read it),
// so that a test reads back what a window painted.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/drawing.h"
#include "platform/sim/drawing.h"

namespace hands {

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
    sim::DcState state;
};

class DrawingRecord : public platform::Drawing {
public:
    // Passes every call on to `next`, and reads each context's window and
    // state from `gdi`, the GDI that `next` draws with. Both must outlive the
    // record.
    DrawingRecord(platform::Drawing& next, const sim::SimDrawing& gdi) : next_(next), gdi_(gdi) {}
    DrawingRecord(const DrawingRecord&) = delete;
    DrawingRecord& operator=(const DrawingRecord&) = delete;

    platform::DeviceContext BeginPaint(platform::WindowHandle hwnd, platform::Rect& paint) override;
    void EndPaint(platform::WindowHandle hwnd) override;
    platform::DeviceContext GetDC(platform::WindowHandle hwnd) override;
    void ReleaseDC(platform::WindowHandle hwnd, platform::DeviceContext dc) override;
    platform::ColorRef GetSysColor(int index) override { return next_.GetSysColor(index); }
    void FillRect(platform::DeviceContext dc, const platform::Rect& rect, platform::ColorRef color) override;
    void DrawEdge(platform::DeviceContext dc, const platform::Rect& rect, uint32_t edge, uint32_t flags) override;
    platform::FontHandle CreateFont(const platform::FontDesc& desc) override { return next_.CreateFont(desc); }
    void DeleteFont(platform::FontHandle font) override { next_.DeleteFont(font); }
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

    // The calls made on this window's device contexts, in order. A call on a
    // context that isn't open (a misuse, misuse.h) isn't recorded.
    std::vector<DrawCall> CallsOn(platform::WindowHandle hwnd) const;
    void ClearCalls() { calls_.clear(); }

private:
    // Appends the call on `dc` with the context's window and state now; null
    // when the context isn't open.
    DrawCall* Record(DrawKind kind, platform::DeviceContext dc);

    platform::Drawing& next_;
    const sim::SimDrawing& gdi_;
    // The context of each window's paint cycle, which EndPaint names by its window.
    std::map<platform::WindowHandle, platform::DeviceContext> painting_;
    std::vector<DrawCall> calls_;
};

}  // namespace hands
