// The real GDI calls, ANSI forms. Brushes live for one FillRect; fonts are
// the caller's, made and deleted through CreateFont and DeleteFont.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win32/win32_drawing.h"

namespace platform::win32 {
namespace {

// Calls arrive with integer handles and the program's own Rect, ColorRef and DibPixels; the
// helpers here turn them into GDI types, and results are converted back the same way. BeginPaint
// keeps its PAINTSTRUCT in painting_ under the window and EndPaint looks it up there, so the two
// must be paired on the same window. Pictures take a longer path: StretchDIBits checks the pixel
// buffer, sets the stretch mode and has BitmapInfoOf build the header and colour table that GDI
// reads.
HWND H(WindowHandle hwnd) { return reinterpret_cast<HWND>(hwnd); }
HDC Dc(DeviceContext dc) { return reinterpret_cast<HDC>(dc); }
RECT R(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// BITMAPINFO with, for 8 bits, a full colour table: entries past the
// picture's own are black, so no index reads outside the table.
std::vector<uint8_t> BitmapInfoOf(const DibPixels& pixels) {
    // 24-bit pixels hold their colours themselves, so their buffer is the 40-byte header alone;
    // with 8 bits it is 40 + 256 * 4 = 1064 bytes.
    const size_t colours = pixels.bitCount == 8 ? 256 : 0;
    std::vector<uint8_t> buffer(sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(buffer.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = pixels.width;
    header->biHeight = pixels.height;  // positive: bottom-up
    header->biPlanes = 1;
    header->biBitCount = pixels.bitCount;
    header->biCompression = BI_RGB;
    header->biClrUsed = static_cast<DWORD>(colours);
    // DibPixels keeps its colours as RGBQUADs read as little-endian 32-bit values.
    const size_t own = std::min(colours, pixels.palette.size());
    // A palette of 16 colours copies 64 bytes and leaves 240 black entries; one of 300 is cut to
    // 256. An empty vector's data() may be null, which memcpy must not be given even for zero
    // bytes.
    if (own) std::memcpy(buffer.data() + sizeof(BITMAPINFOHEADER), pixels.palette.data(), own * sizeof(RGBQUAD));
    return buffer;
}

}  // namespace

// Keeps the PAINTSTRUCT alive between the two calls, since EndPaint must get what BeginPaint
// filled in.
struct Win32Drawing::PaintCycle {
    PAINTSTRUCT ps{};
};

// The casts between handles and integers lose nothing only while the sizes agree.
static_assert(sizeof(DeviceContext) == sizeof(HDC) && sizeof(FontHandle) == sizeof(HFONT), "handle sizes");
static_assert(sizeof(ColorRef) == sizeof(RGBQUAD), "a palette entry is an RGBQUAD");

// Defaulted here, after PaintCycle is complete, because destroying the owned entries of painting_
// needs its full definition.
Win32Drawing::Win32Drawing() = default;
Win32Drawing::~Win32Drawing() = default;

DeviceContext Win32Drawing::BeginPaint(WindowHandle hwnd, Rect& paint) {
    auto cycle = std::make_unique<PaintCycle>();
    HDC dc = ::BeginPaint(H(hwnd), &cycle->ps);
    // On failure `paint` is left untouched and nothing is stored, so a later EndPaint for this
    // window does nothing.
    if (!dc) return 0;
    const RECT& r = cycle->ps.rcPaint;
    paint = Rect{r.left, r.top, r.right, r.bottom};
    painting_[hwnd] = std::move(cycle);
    return reinterpret_cast<DeviceContext>(dc);
}

void Win32Drawing::EndPaint(WindowHandle hwnd) {
    auto it = painting_.find(hwnd);
    if (it == painting_.end()) return;
    ::EndPaint(H(hwnd), &it->second->ps);
    painting_.erase(it);
}

DeviceContext Win32Drawing::GetDC(WindowHandle hwnd) { return reinterpret_cast<DeviceContext>(::GetDC(H(hwnd))); }

void Win32Drawing::ReleaseDC(WindowHandle hwnd, DeviceContext dc) { ::ReleaseDC(H(hwnd), Dc(dc)); }

ColorRef Win32Drawing::GetSysColor(int index) { return ::GetSysColor(index); }

void Win32Drawing::FillRect(DeviceContext dc, const Rect& rect, ColorRef color) {
    HBRUSH brush = ::CreateSolidBrush(color);
    if (!brush) return;
    const RECT r = R(rect);
    ::FillRect(Dc(dc), &r, brush);
    ::DeleteObject(brush);
}

void Win32Drawing::DrawEdge(DeviceContext dc, const Rect& rect, uint32_t edge, uint32_t flags) {
    // With BF_ADJUST the API shrinks the rectangle it is given; the copy keeps that from the
    // caller.
    RECT r = R(rect);
    ::DrawEdge(Dc(dc), &r, edge, flags);
}

FontHandle Win32Drawing::CreateFont(const FontDesc& desc) {
    LOGFONTA font{};
    font.lfHeight = desc.height;
    font.lfWeight = desc.weight;
    font.lfItalic = desc.italic;
    font.lfUnderline = desc.underline;
    font.lfStrikeOut = desc.strikeOut;
    font.lfCharSet = desc.charset;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH;
    // Copies at most 31 characters; the zeroed LOGFONTA supplies the terminator, and a longer name
    // is cut.
    std::strncpy(font.lfFaceName, desc.face.c_str(), LF_FACESIZE - 1);
    return reinterpret_cast<FontHandle>(::CreateFontIndirectA(&font));
}

void Win32Drawing::DeleteFont(FontHandle font) { ::DeleteObject(reinterpret_cast<HFONT>(font)); }

// Returns the font selected before, which the caller selects again before deleting its own.
FontHandle Win32Drawing::SelectFont(DeviceContext dc, FontHandle font) {
    return reinterpret_cast<FontHandle>(::SelectObject(Dc(dc), reinterpret_cast<HFONT>(font)));
}

void Win32Drawing::SetTextColor(DeviceContext dc, ColorRef color) { ::SetTextColor(Dc(dc), color); }
void Win32Drawing::SetBkMode(DeviceContext dc, int mode) { ::SetBkMode(Dc(dc), mode); }
void Win32Drawing::SetBkColor(DeviceContext dc, ColorRef color) { ::SetBkColor(Dc(dc), color); }

int Win32Drawing::DrawText(DeviceContext dc, const std::string& text, Rect& rect, uint32_t format) {
    RECT r = R(rect);
    const int height = ::DrawTextA(Dc(dc), text.c_str(), static_cast<int>(text.size()), &r, format);
    // With DT_CALCRECT the call draws nothing and only measures; the size reaches the caller
    // through `rect`.
    rect = Rect{r.left, r.top, r.right, r.bottom};
    return height;
}

// Pictures drawn smaller than they are (the preview) look far better
// averaged (HALFTONE) than with rows and columns dropped; drawn at their own
// size nothing needs averaging.
void Win32Drawing::StretchDIBits(DeviceContext dc, const Rect& dest, const DibPixels& pixels) {
    // Rows are padded to four bytes: 10 pixels of 24 bits take 30 bytes, stored as 32, so 5 rows
    // need 160.
    const size_t stride = static_cast<size_t>(formats::DibStride(static_cast<uint64_t>(pixels.width), pixels.bitCount));
    const bool whole = (pixels.bitCount == 8 || pixels.bitCount == 24) && pixels.width > 0 && pixels.height > 0 &&
                       pixels.bits.size() >= stride * static_cast<size_t>(pixels.height);
    if (!whole) return;  // GDI would read past the pixels
    const bool sameSize = dest.Width() == pixels.width && dest.Height() == pixels.height;
    ::SetStretchBltMode(Dc(dc), sameSize ? COLORONCOLOR : HALFTONE);
    if (!sameSize) ::SetBrushOrgEx(Dc(dc), 0, 0, nullptr);  // as HALFTONE requires after the mode is set
    const std::vector<uint8_t> info = BitmapInfoOf(pixels);
    ::StretchDIBits(Dc(dc), dest.left, dest.top, dest.Width(), dest.Height(), 0, 0, pixels.width, pixels.height,
                    pixels.bits.data(), reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
}

int Win32Drawing::SaveDC(DeviceContext dc) { return ::SaveDC(Dc(dc)); }
void Win32Drawing::RestoreDC(DeviceContext dc, int saved) { ::RestoreDC(Dc(dc), saved); }

// Can only shrink the clip region; to widen it again, call SaveDC first and RestoreDC afterwards.
void Win32Drawing::IntersectClipRect(DeviceContext dc, const Rect& rect) {
    ::IntersectClipRect(Dc(dc), rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace platform::win32
