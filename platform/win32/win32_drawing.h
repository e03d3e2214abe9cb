// The real Windows backend's GDI calls.
#pragma once

#include <map>
#include <memory>

#include "platform/drawing.h"

namespace platform::win32 {

// Draws through a DeviceContext that the caller gets from BeginPaint or GetDC and passes to the
// drawing calls. What is taken has to be given back: BeginPaint with EndPaint, GetDC with
// ReleaseDC, SaveDC with RestoreDC, CreateFont with DeleteFont. EndPaint receives only the window,
// so the state of a paint in progress stays in the object, by window handle.
class Win32Drawing : public Drawing {
public:
    Win32Drawing();
    ~Win32Drawing() override;

    DeviceContext BeginPaint(WindowHandle hwnd, Rect& paint) override;
    void EndPaint(WindowHandle hwnd) override;
    DeviceContext GetDC(WindowHandle hwnd) override;
    void ReleaseDC(WindowHandle hwnd, DeviceContext dc) override;
    ColorRef GetSysColor(int index) override;
    void FillRect(DeviceContext dc, const Rect& rect, ColorRef color) override;
    void DrawEdge(DeviceContext dc, const Rect& rect, uint32_t edge, uint32_t flags) override;
    FontHandle CreateFont(const FontDesc& desc) override;
    void DeleteFont(FontHandle font) override;
    FontHandle SelectFont(DeviceContext dc, FontHandle font) override;
    void SetTextColor(DeviceContext dc, ColorRef color) override;
    void SetBkMode(DeviceContext dc, int mode) override;
    void SetBkColor(DeviceContext dc, ColorRef color) override;
    int DrawText(DeviceContext dc, const std::string& text, Rect& rect, uint32_t format) override;
    void StretchDIBits(DeviceContext dc, const Rect& dest, const DibPixels& pixels) override;
    int SaveDC(DeviceContext dc) override;
    void RestoreDC(DeviceContext dc, int saved) override;
    void IntersectClipRect(DeviceContext dc, const Rect& rect) override;

private:
    // Only declared here. Deleting through unique_ptr needs the complete type, so the constructor
    // and destructor are defined where PaintCycle is.
    struct PaintCycle;
    // The PAINTSTRUCT of each window between BeginPaint and EndPaint.
    std::map<WindowHandle, std::unique_ptr<PaintCycle>> painting_;
};

}  // namespace platform::win32
