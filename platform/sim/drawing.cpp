// The GDI of the simulated Windows: its device contexts, fonts and text metric.
#include "platform/sim/drawing.h"

#include <algorithm>

#include "platform/sim/misuse.h"
#include "platform/sim/window_manager.h"

namespace sim {

using namespace platform;

namespace {

// Windows 2000's classic "Windows Standard" scheme, COLOR_SCROLLBAR to
// COLOR_GRADIENTINACTIVECAPTION (earlier versions had 192,192,192 faces);
// index 25 has no colour.
constexpr ColorRef kSystemColors[] = {
    Rgb(212, 208, 200), Rgb(58, 110, 165),  Rgb(10, 36, 106),   Rgb(128, 128, 128), Rgb(212, 208, 200),
    Rgb(255, 255, 255), Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(255, 255, 255),
    Rgb(212, 208, 200), Rgb(212, 208, 200), Rgb(128, 128, 128), Rgb(10, 36, 106),   Rgb(255, 255, 255),
    Rgb(212, 208, 200), Rgb(128, 128, 128), Rgb(128, 128, 128), Rgb(0, 0, 0),       Rgb(212, 208, 200),
    Rgb(255, 255, 255), Rgb(64, 64, 64),    Rgb(212, 208, 200), Rgb(0, 0, 0),       Rgb(255, 255, 225),
    Rgb(0, 0, 0),       Rgb(0, 0, 128),     Rgb(166, 202, 240), Rgb(192, 192, 192),
};

// What a new device context holds: the system font, SYSTEM_FONT's handle.
constexpr FontHandle kSystemFont = 0x8000;
// The height is a positive cell height: CharWidth and LineHeight turn 16 into an em of 13, which
// gives 6-pixel characters on 16-pixel lines.
FontDesc SystemFont() {
    FontDesc font;
    font.height = 16;
    font.weight = 700;
    font.face = "System";
    return font;
}

// Rectangles that don't meet give an empty result, never a negative size: spans 0 to 10 and 20 to
// 30 give left 20 and right 10, and right is then raised to 20.
Rect Intersection(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

// The characters a line shows: without DT_NOPREFIX "&&" shows one "&" and a
// lone "&" none (it underlines the next character).
std::string Shown(const std::string& line, uint32_t format) {
    if (format & kDtNoPrefix) return line;
    std::string shown;
    for (size_t i = 0; i < line.size(); ++i) {
        // Skipping the "&" and then adding whatever follows covers both cases: "&File" shows
        // "File" and "a&&b" shows "a&b". An "&" at the very end has nothing after it and is
        // dropped below.
        if (line[i] == '&' && i + 1 < line.size())
            ++i;
        else if (line[i] == '&')
            continue;
        shown += line[i];
    }
    return shown;
}

// Tabs expand to the next stop every eight average characters.
int LineWidth(const std::string& line, uint32_t format, int charWidth) {
    int width = 0;
    for (char c : Shown(line, format)) {
        // A tab always moves on by at least one pixel. With 5-pixel characters the stops are 40
        // apart, so a width of 12 goes to 40 and a width of exactly 40 goes to 80. Without
        // DT_EXPANDTABS a tab counts as one ordinary character.
        if (c == '\t' && (format & kDtExpandTabs))
            width = (width / (8 * charWidth) + 1) * 8 * charWidth;
        else
            width += charWidth;
    }
    return width;
}

// Without DT_SINGLELINE, CR, LF and CR LF each end a line.
std::vector<std::string> Lines(const std::string& text, uint32_t format) {
    if (format & kDtSingleLine) return {text};
    // Starting with one empty line means that an empty text still has a line's height, and that a
    // text ending in a line break has an empty last line.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

}  // namespace

SimDrawing::SimDrawing(SimWindowManager& windows) : windows_(windows) {}

// MS Sans Serif 8 (height -11) has 5-pixel average characters on 13-pixel
// lines; other sizes scale from it. A positive height is the cell's, leading
// included.
int SimDrawing::CharWidth(const FontDesc& font) {
    // Height -11 gives (55 + 5) / 11 = 5 pixels, and a height of 0 is taken as 11. The result is
    // at least 1, because LineWidth divides by it.
    const int em = font.height < 0 ? -font.height : font.height > 0 ? font.height * 5 / 6 : 11;
    return std::max(1, (em * 5 + 5) / 11);
}

int SimDrawing::LineHeight(const FontDesc& font) {
    const int em = font.height < 0 ? -font.height : font.height > 0 ? font.height * 5 / 6 : 11;
    // For an em of 11 this is (66 + 2) / 5 = 13 pixels.
    return std::max(1, (em * 6 + 2) / 5);
}

// Shared by BeginPaint and GetDC. The clip starts as the whole client area, and the handle counter
// only moves forward, so a closed context's handle isn't given out again and Find can report its
// use.
DeviceContext SimDrawing::Open(WindowHandle hwnd, bool painting) {
    Context c;
    c.window = hwnd;
    c.painting = painting;
    c.state.font = kSystemFont;
    c.state.fontDesc = SystemFont();
    windows_.GetClientRect(hwnd, c.state.clip);
    const DeviceContext dc = nextDc_;
    nextDc_ += 4;
    dcs_[dc] = c;
    return dc;
}

// The drawing calls come through here, with `call` naming the API in the report. On null the
// caller must give up; the pointer is good only while the context stays open.
SimDrawing::Context* SimDrawing::Find(DeviceContext dc, const char* call) {
    auto it = dcs_.find(dc);
    if (it != dcs_.end()) return &it->second;
    ReportMisuse(std::string(call) + " on a device context that isn't open");
    return nullptr;
}

WindowHandle SimDrawing::WindowFromDC(DeviceContext dc) const {
    auto it = dcs_.find(dc);
    return it == dcs_.end() ? 0 : it->second.window;
}

// Points at the live state, so it shows later changes and must not be kept once the context is
// closed.
const DcState* SimDrawing::CurrentState(DeviceContext dc) const {
    auto it = dcs_.find(dc);
    return it == dcs_.end() ? nullptr : &it->second.state;
}

// As on Windows: the window is valid again, and its background is erased
// (WM_ERASEBKGND with this context) when the invalidation asked for it.
DeviceContext SimDrawing::BeginPaint(WindowHandle hwnd, Rect& paint) {
    if (!windows_.IsWindow(hwnd)) return 0;
    if (painting_.count(hwnd)) ReportMisuse("BeginPaint twice on one window");
    const DeviceContext dc = Open(hwnd, true);
    painting_[hwnd] = dc;
    // The context is opened and recorded before this message goes out, because the window's
    // handler draws its background through it.
    if (windows_.Validate(hwnd)) windows_.SendMessage(hwnd, kWmEraseBkgnd, dc, 0);
    // The paint rectangle is always the full client area, however small the invalidated part was.
    windows_.GetClientRect(hwnd, paint);
    return dc;
}

void SimDrawing::EndPaint(WindowHandle hwnd) {
    auto it = painting_.find(hwnd);
    if (it == painting_.end()) {
        ReportMisuse("EndPaint without BeginPaint");
        return;
    }
    // The context goes first, since its handle is read from the entry that the next line removes.
    dcs_.erase(it->second);
    painting_.erase(it);
}

// The screen's own context (a null window) isn't simulated.
DeviceContext SimDrawing::GetDC(WindowHandle hwnd) {
    if (!windows_.IsWindow(hwnd)) return 0;
    return Open(hwnd, false);
}

void SimDrawing::ReleaseDC(WindowHandle hwnd, DeviceContext dc) {
    Context* c = Find(dc, "ReleaseDC");
    if (!c) return;
    // A context from BeginPaint must be closed by EndPaint; erasing it here would leave painting_
    // naming a context that is gone. A refused context stays open.
    if (c->painting || c->window != hwnd) {
        ReportMisuse("ReleaseDC of a context GetDC didn't give for that window");
        return;
    }
    dcs_.erase(dc);
}

ColorRef SimDrawing::GetSysColor(int index) {
    constexpr int count = static_cast<int>(sizeof kSystemColors / sizeof kSystemColors[0]);
    // The table covers indexes 0 to 28; any other gives 0, which is also black.
    return index >= 0 && index < count ? kSystemColors[index] : 0;
}

// Nothing reaches pixels: a fill or an edge only needs an open context.
void SimDrawing::FillRect(DeviceContext dc, const Rect&, ColorRef) { Find(dc, "FillRect"); }

void SimDrawing::DrawEdge(DeviceContext dc, const Rect&, uint32_t, uint32_t) { Find(dc, "DrawEdge"); }

FontHandle SimDrawing::CreateFont(const FontDesc& desc) {
    const FontHandle font = nextFont_;
    nextFont_ += 4;
    fonts_[font] = desc;
    return font;
}

void SimDrawing::DeleteFont(FontHandle font) {
    if (!fonts_.count(font)) {
        ReportMisuse("DeleteObject of a font that doesn't exist");
        return;
    }
    for (const auto& entry : dcs_) {
        // The font is deleted even so. Text is still measured as before, because each context
        // holds its own copy of the description.
        if (entry.second.state.font == font) ReportMisuse("DeleteObject of a font still selected");
    }
    fonts_.erase(font);
}

FontHandle SimDrawing::SelectFont(DeviceContext dc, FontHandle font) {
    Context* c = Find(dc, "SelectObject");
    if (!c) return 0;
    FontDesc desc;
    // The system font isn't in fonts_, yet callers select it whenever they put back the font a new
    // context came with.
    if (font == kSystemFont) {
        desc = SystemFont();
    } else if (auto it = fonts_.find(font); it != fonts_.end()) {
        desc = it->second;
    } else {
        ReportMisuse("SelectObject of a font that doesn't exist");
        return 0;
    }
    const FontHandle previous = c->state.font;
    c->state.font = font;
    c->state.fontDesc = desc;
    return previous;
}

void SimDrawing::SetTextColor(DeviceContext dc, ColorRef color) {
    Context* c = Find(dc, "SetTextColor");
    if (!c) return;
    c->state.textColor = color;
}

void SimDrawing::SetBkMode(DeviceContext dc, int mode) {
    Context* c = Find(dc, "SetBkMode");
    if (!c) return;
    c->state.bkMode = mode;
}

void SimDrawing::SetBkColor(DeviceContext dc, ColorRef color) {
    Context* c = Find(dc, "SetBkColor");
    if (!c) return;
    c->state.bkColor = color;
}

// Only measures. The height is returned either way, but `rect` changes only with DT_CALCRECT.
// Lines aren't wrapped: "ab", a line feed and "cde" in a font of height -11 measure 15 by 26
// pixels.
int SimDrawing::DrawText(DeviceContext dc, const std::string& text, Rect& rect, uint32_t format) {
    Context* c = Find(dc, "DrawText");
    if (!c) return 0;
    const int charWidth = CharWidth(c->state.fontDesc);
    const std::vector<std::string> lines = Lines(text, format);
    int width = 0;
    for (const auto& line : lines) width = std::max(width, LineWidth(line, format, charWidth));
    const int height = static_cast<int>(lines.size()) * LineHeight(c->state.fontDesc);
    if (format & kDtCalcRect) {
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
    }
    return height;
}

void SimDrawing::StretchDIBits(DeviceContext dc, const Rect&, const DibPixels& pixels) {
    if (!Find(dc, "StretchDIBits")) return;
    // A negative width becomes 0 here, as the cast to unsigned would otherwise make it huge; the
    // test below then reports it.
    const size_t stride =
        static_cast<size_t>(formats::DibStride(static_cast<uint64_t>(std::max(0, pixels.width)), pixels.bitCount));
    if ((pixels.bitCount != 8 && pixels.bitCount != 24) || pixels.width <= 0 || pixels.height <= 0 ||
        pixels.bits.size() < stride * static_cast<size_t>(pixels.height)) {
        ReportMisuse("StretchDIBits with pixels that don't fill the picture");
    }
}

int SimDrawing::SaveDC(DeviceContext dc) {
    Context* c = Find(dc, "SaveDC");
    if (!c) return 0;
    c->saved.push_back(c->state);
    // Levels count from 1, which leaves 0 to mean failure.
    return static_cast<int>(c->saved.size());
}

// A level from SaveDC, or a negative count back from the latest.
void SimDrawing::RestoreDC(DeviceContext dc, int saved) {
    Context* c = Find(dc, "RestoreDC");
    if (!c) return;
    const int depth = static_cast<int>(c->saved.size());
    // With three levels saved, -1 means level 3 and -3 means level 1. A `saved` of 0 stays 0 and
    // is reported.
    const int level = saved < 0 ? depth + saved + 1 : saved;
    if (level < 1 || level > depth) {
        ReportMisuse("RestoreDC to a level that wasn't saved");
        return;
    }
    c->state = c->saved[static_cast<size_t>(level - 1)];
    // The restored level is dropped along with those above it: going back to level 2 of 3 leaves
    // only level 1. The state must be copied out before this.
    c->saved.resize(static_cast<size_t>(level - 1));
}

void SimDrawing::IntersectClipRect(DeviceContext dc, const Rect& rect) {
    Context* c = Find(dc, "IntersectClipRect");
    if (!c) return;
    // The clip can only shrink; RestoreDC is what brings back a larger one.
    c->state.clip = Intersection(c->state.clip, rect);
}

}  // namespace sim
