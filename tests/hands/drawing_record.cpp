// The record of the GDI calls. A call is recorded once it is made, with the
// state it left, except where the context is gone afterwards (EndPaint,
// ReleaseDC) or the call sends a message that paints (BeginPaint).
#include "tests/hands/drawing_record.h"

#include <algorithm>
#include <iterator>

namespace hands {

using namespace platform;

DrawCall* DrawingRecord::Record(DrawKind kind, DeviceContext dc) {
    const sim::DcState* state = gdi_.CurrentState(dc);
    if (!state) return nullptr;
    DrawCall call;
    call.kind = kind;
    call.window = gdi_.WindowFromDC(dc);
    call.dc = dc;
    call.state = *state;
    calls_.push_back(std::move(call));
    return &calls_.back();
}

std::vector<DrawCall> DrawingRecord::CallsOn(WindowHandle hwnd) const {
    std::vector<DrawCall> calls;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(calls),
                 [hwnd](const DrawCall& c) { return c.window == hwnd; });
    return calls;
}

// BeginPaint erases the background (WM_ERASEBKGND) before it returns, and
// what the erasing draws comes after the cycle's start: its place in the
// record is taken first, and filled in once the context is known.
DeviceContext DrawingRecord::BeginPaint(WindowHandle hwnd, Rect& paint) {
    const size_t at = calls_.size();
    DrawCall begin;
    begin.kind = DrawKind::BeginPaint;
    begin.window = hwnd;
    calls_.push_back(std::move(begin));
    const DeviceContext dc = next_.BeginPaint(hwnd, paint);
    const sim::DcState* state = gdi_.CurrentState(dc);
    if (at >= calls_.size()) return dc;  // the test cleared the record meanwhile
    if (!dc || !state) {
        calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(at));
        return dc;
    }
    painting_[hwnd] = dc;
    calls_[at].dc = dc;
    calls_[at].state = *state;
    return dc;
}

void DrawingRecord::EndPaint(WindowHandle hwnd) {
    auto it = painting_.find(hwnd);
    if (it != painting_.end()) {
        Record(DrawKind::EndPaint, it->second);
        painting_.erase(it);
    }
    next_.EndPaint(hwnd);
}

DeviceContext DrawingRecord::GetDC(WindowHandle hwnd) {
    const DeviceContext dc = next_.GetDC(hwnd);
    Record(DrawKind::GetDC, dc);
    return dc;
}

// A paint cycle's context is released by EndPaint only.
void DrawingRecord::ReleaseDC(WindowHandle hwnd, DeviceContext dc) {
    auto painting = painting_.find(hwnd);
    const bool ofPaintCycle = painting != painting_.end() && painting->second == dc;
    if (gdi_.WindowFromDC(dc) == hwnd && !ofPaintCycle) Record(DrawKind::ReleaseDC, dc);
    next_.ReleaseDC(hwnd, dc);
}

void DrawingRecord::FillRect(DeviceContext dc, const Rect& rect, ColorRef color) {
    next_.FillRect(dc, rect, color);
    if (DrawCall* call = Record(DrawKind::FillRect, dc)) {
        call->rect = rect;
        call->color = color;
    }
}

void DrawingRecord::DrawEdge(DeviceContext dc, const Rect& rect, uint32_t edge, uint32_t flags) {
    next_.DrawEdge(dc, rect, edge, flags);
    if (DrawCall* call = Record(DrawKind::DrawEdge, dc)) {
        call->rect = rect;
        call->edge = edge;
        call->flags = flags;
    }
}

// SelectObject answers 0 when it selected nothing.
FontHandle DrawingRecord::SelectFont(DeviceContext dc, FontHandle font) {
    const FontHandle previous = next_.SelectFont(dc, font);
    if (previous) Record(DrawKind::SelectFont, dc);
    return previous;
}

void DrawingRecord::SetTextColor(DeviceContext dc, ColorRef color) {
    next_.SetTextColor(dc, color);
    if (DrawCall* call = Record(DrawKind::SetTextColor, dc)) call->color = color;
}

void DrawingRecord::SetBkMode(DeviceContext dc, int mode) {
    next_.SetBkMode(dc, mode);
    if (DrawCall* call = Record(DrawKind::SetBkMode, dc)) call->flags = static_cast<uint32_t>(mode);
}

void DrawingRecord::SetBkColor(DeviceContext dc, ColorRef color) {
    next_.SetBkColor(dc, color);
    if (DrawCall* call = Record(DrawKind::SetBkColor, dc)) call->color = color;
}

// DT_CALCRECT writes the extent into the rectangle: the one given is kept.
int DrawingRecord::DrawText(DeviceContext dc, const std::string& text, Rect& rect, uint32_t format) {
    const Rect given = rect;
    const int height = next_.DrawText(dc, text, rect, format);
    if (DrawCall* call = Record(DrawKind::DrawText, dc)) {
        call->rect = given;
        call->flags = format;
        call->text = text;
    }
    return height;
}

void DrawingRecord::StretchDIBits(DeviceContext dc, const Rect& dest, const DibPixels& pixels) {
    next_.StretchDIBits(dc, dest, pixels);
    if (DrawCall* call = Record(DrawKind::StretchDIBits, dc)) {
        call->rect = dest;
        call->pixels = pixels;
    }
}

int DrawingRecord::SaveDC(DeviceContext dc) {
    const int level = next_.SaveDC(dc);
    if (level) Record(DrawKind::SaveDC, dc);
    return level;
}

void DrawingRecord::RestoreDC(DeviceContext dc, int saved) {
    next_.RestoreDC(dc, saved);
    Record(DrawKind::RestoreDC, dc);
}

void DrawingRecord::IntersectClipRect(DeviceContext dc, const Rect& rect) {
    next_.IntersectClipRect(dc, rect);
    if (DrawCall* call = Record(DrawKind::IntersectClipRect, dc)) call->rect = rect;
}

}  // namespace hands
