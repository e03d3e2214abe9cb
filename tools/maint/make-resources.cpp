// make-resources OUTDIR: draws Velmora's icon and the monitor picture of the
// settings window and writes them, with the application manifest, into OUTDIR
// (shell/res in the source tree):
//
//   velmora.ico       the icon group MAINICON: 16, 32 and 48 pixels, each in
//                     16 colours, 256 colours and true colour (plain DIBs)
//   monitor.bmp       201 x 169, 24-bit; its screen (x 7..192, y 8..123) is
//                     white like the background, so the picture can be drawn
//                     transparent and a wallpaper shown inside it
//   velmora.manifest  the application's identity and the common controls 6
//
// Everything is drawn with integer geometry and written field by field (the
// monitor's headers by the picture library's BMP writer), so every run writes
// the same bytes. After changing a drawing, run
// `make-resources shell/res` (or build the target update-resources) and
// commit the files; the test tools.resources-up-to-date compares them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "pictures/bmp_writer.h"
#include "pictures/dib.h"

namespace {

// ---------------------------------------------------------------------------
// Bytes, little-endian.

class Bytes {
public:
    void U8(uint32_t v) { data_.push_back(static_cast<char>(v & 0xFF)); }
    void U16(uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void S32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void Zeros(size_t n) { data_.append(n, '\0'); }
    void Append(const std::string& s) { data_ += s; }
    size_t Size() const { return data_.size(); }
    const std::string& Data() const { return data_; }

private:
    std::string data_;
};

// ---------------------------------------------------------------------------
// Colours and the canvas.

struct Rgb {
    uint8_t r, g, b;
};

bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

constexpr Rgb Grey(int level) {
    return {static_cast<uint8_t>(level), static_cast<uint8_t>(level), static_cast<uint8_t>(level)};
}

// From a at step 0 to b at step n, rounded to the nearest.
Rgb Mix(Rgb a, Rgb b, int step, int n) {
    if (n <= 0) return a;
    auto channel = [&](int x, int y) { return static_cast<uint8_t>((x * (n - step) + y * step + n / 2) / n); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// The standard 16-colour VGA palette, in the order Windows uses.
const Rgb kVga[16] = {
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
};
const Rgb kBlack = kVga[0];
const Rgb kDarkGreen = kVga[2];
const Rgb kSilver = kVga[7];
const Rgb kGrey = kVga[8];
const Rgb kLime = kVga[10];
const Rgb kWhite = kVga[15];

// Pixels with an opacity bit each; (0, 0) is the top-left pixel.
class Canvas {
public:
    Canvas(int width, int height, Rgb background, bool opaque)
        : width_(width), height_(height), pixels_(width * height, background), opaque_(width * height, opaque) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb At(int x, int y) const { return pixels_[y * width_ + x]; }
    bool Opaque(int x, int y) const { return opaque_[y * width_ + x]; }

    void Set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        pixels_[y * width_ + x] = c;
        opaque_[y * width_ + x] = true;
    }

    // Rectangles take their first and last pixels, both included.
    void Fill(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) Set(x, y, c);
    }

    // A rectangle with rounded corners of radius r, filled by shade(x, y).
    template <typename Shade>
    void FillRounded(int x0, int y0, int x1, int y1, int r, Shade shade) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (InsideRounded(x, y, x0, y0, x1, y1, r)) Set(x, y, shade(x, y));
    }

    // Whether the centre of pixel (x, y) is inside the rounded rectangle.
    // Works in half pixels so that it stays in integers.
    static bool InsideRounded(int x, int y, int x0, int y0, int x1, int y1, int r) {
        const int px = 2 * x + 1, py = 2 * y + 1;
        const int left = 2 * (x0 + r), right = 2 * (x1 + 1 - r);
        const int top = 2 * (y0 + r), bottom = 2 * (y1 + 1 - r);
        const int dx = px < left ? left - px : px > right ? px - right : 0;
        const int dy = py < top ? top - py : py > bottom ? py - bottom : 0;
        return dx * dx + dy * dy <= 4 * r * r;
    }

private:
    int width_, height_;
    std::vector<Rgb> pixels_;
    std::vector<bool> opaque_;
};

// ---------------------------------------------------------------------------
// The icon: a flat screen, a grey frame around a white screen, on a short dark
// stand. Laid out on a 16-unit grid (k pixels a unit), with the outlines and
// bevels one pixel thick at every size. The 16-colour picture keeps to the VGA
// colours; the others shade the frame and the stand.

Canvas DrawIcon(int size, bool shaded) {
    const int k = size / 16;
    Canvas c(size, size, kBlack, false);

    // The frame, its chin a little deeper than its sides.
    const int fx0 = k, fx1 = 15 * k - 1, fy0 = k + k / 2, fy1 = 12 * k - 1;
    const Rgb outline = shaded ? Grey(0x30) : kBlack;
    c.Fill(fx0, fy0, fx1, fy1, outline);
    const Rgb frameTop = shaded ? Grey(0xDC) : kSilver;
    const Rgb frameBottom = shaded ? Grey(0xA4) : kSilver;
    for (int y = fy0 + 1; y < fy1; ++y)
        c.Fill(fx0 + 1, y, fx1 - 1, y, Mix(frameTop, frameBottom, y - fy0 - 1, fy1 - fy0 - 2));
    if (k > 1) {  // raised: light on the top and left, shadow on the bottom and right
        c.Fill(fx0 + 1, fy0 + 1, fx1 - 1, fy0 + 1, kWhite);
        c.Fill(fx0 + 1, fy0 + 1, fx0 + 1, fy1 - 1, kWhite);
        c.Fill(fx0 + 1, fy1 - 1, fx1 - 1, fy1 - 1, kGrey);
        c.Fill(fx1 - 1, fy0 + 2, fx1 - 1, fy1 - 1, kGrey);
    }

    // The screen, sunk into the frame: grey on its top and left edges.
    const int sx0 = 2 * k + 1, sx1 = 14 * k - 2, sy0 = 2 * k + k / 2 + 1, sy1 = 10 * k - 1;
    c.Fill(sx0 - 1, sy0 - 1, sx1, sy0 - 1, kGrey);
    c.Fill(sx0 - 1, sy0 - 1, sx0 - 1, sy1, kGrey);
    c.Fill(sx0, sy0, sx1, sy1, kWhite);

    // The power light on the chin.
    if (k > 1) c.Fill(fx1 - 2 * k, fy1 - k, fx1 - 2 * k + k / 2, fy1 - k + k / 2 - 1, shaded ? kLime : kDarkGreen);

    // The stand: a short neck under the middle of the frame, on a flat foot.
    const Rgb standLight = shaded ? Grey(0x58) : kGrey;
    const Rgb standDark = shaded ? Grey(0x20) : kBlack;
    const int nx0 = 6 * k, nx1 = 10 * k - 1, ny0 = fy1 + 1, ny1 = 13 * k - 1;
    for (int x = nx0; x <= nx1; ++x) {
        // darker towards the sides, like a rounded column
        const int fromMiddle = std::abs(2 * x + 1 - (nx0 + nx1 + 1));
        c.Fill(x, ny0, x, ny1, shaded ? Mix(standLight, standDark, fromMiddle, nx1 - nx0 + 1) : standDark);
    }
    const int bx0 = 3 * k, bx1 = 13 * k - 1, by0 = 13 * k, by1 = 14 * k + k / 2 - 1;
    c.Fill(bx0, by0, bx1, by1, standDark);
    if (k > 1) c.Fill(bx0 + 1, by0, bx1 - 1, by0, standLight);
    return c;
}

// ---------------------------------------------------------------------------
// The icon file.

// A colour table of 2^bits entries for a picture, and each pixel's index in it.
struct Indexed {
    std::vector<Rgb> table;
    std::vector<int> index;  // top-down, left to right
};

Indexed ToIndexed(const Canvas& c, int bits) {
    Indexed out;
    out.table.assign(kVga, kVga + 16);
    if (bits == 8) {
        // The VGA colours first, then the picture's other colours in the
        // order the pixels first use them.
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x) {
                bool known = false;
                for (Rgb t : out.table) known = known || t == c.At(x, y);
                if (!known) out.table.push_back(c.At(x, y));
            }
    }
    const size_t entries = size_t{1} << bits;
    if (out.table.size() > entries) {
        std::fprintf(stderr, "make-resources: %zu colours for a %d-bit picture\n", out.table.size(), bits);
        std::exit(1);
    }
    out.table.resize(entries, kBlack);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            int found = -1;
            for (size_t i = 0; i < entries && found < 0; ++i)
                if (out.table[i] == c.At(x, y)) found = static_cast<int>(i);
            if (found < 0) {
                std::fprintf(stderr, "make-resources: colour not in the %d-bit palette\n", bits);
                std::exit(1);
            }
            out.index.push_back(found);
        }
    return out;
}

// One image of the icon: BITMAPINFOHEADER, colour table, XOR bitmap and AND
// mask, both bottom-up. Transparent pixels are black in the XOR bitmap and 1
// in the mask.
std::string IconImage(const Canvas& c, int bits) {
    const int size = c.Width();
    const auto xorStride = static_cast<uint32_t>(pictures::DibStride(size, bits));
    const auto andStride = static_cast<uint32_t>(pictures::DibStride(size, 1));
    const uint32_t xorSize = xorStride * size, andSize = andStride * size;
    Indexed indexed;
    if (bits < 24) indexed = ToIndexed(c, bits);

    Bytes b;
    b.U32(40);                           // biSize
    b.S32(size);                         // biWidth
    b.S32(2 * size);                     // biHeight: the XOR bitmap and the AND mask
    b.U16(1);                            // biPlanes
    b.U16(static_cast<uint32_t>(bits));  // biBitCount
    b.U32(0);                            // biCompression: BI_RGB
    b.U32(xorSize + andSize);            // biSizeImage
    b.S32(0);                            // biXPelsPerMeter
    b.S32(0);                            // biYPelsPerMeter
    b.U32(0);                            // biClrUsed: the full table for the bit count
    b.U32(0);                            // biClrImportant
    for (Rgb t : indexed.table) {        // RGBQUAD: blue, green, red, reserved
        b.U8(t.b);
        b.U8(t.g);
        b.U8(t.r);
        b.U8(0);
    }

    for (int y = size - 1; y >= 0; --y) {
        std::vector<uint8_t> row(xorStride, 0);
        for (int x = 0; x < size; ++x) {
            const Rgb p = c.Opaque(x, y) ? c.At(x, y) : kBlack;
            if (bits == 24) {
                row[3 * x] = p.b;
                row[3 * x + 1] = p.g;
                row[3 * x + 2] = p.r;
                continue;
            }
            const int i = c.Opaque(x, y) ? indexed.index[y * size + x] : 0;
            if (bits == 8)
                row[x] = static_cast<uint8_t>(i);
            else
                row[x / 2] |= static_cast<uint8_t>(x % 2 == 0 ? i << 4 : i);
        }
        for (uint8_t v : row) b.U8(v);
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<uint8_t> row(andStride, 0);
        for (int x = 0; x < size; ++x)
            if (!c.Opaque(x, y)) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        for (uint8_t v : row) b.U8(v);
    }
    return b.Data();
}

std::string IconFile() {
    struct Entry {
        int size, bits;
    };
    const Entry entries[] = {{16, 4}, {16, 8}, {16, 24}, {32, 4}, {32, 8}, {32, 24}, {48, 4}, {48, 8}, {48, 24}};
    const uint32_t count = sizeof entries / sizeof entries[0];

    std::vector<std::string> images;
    for (const Entry& e : entries) images.push_back(IconImage(DrawIcon(e.size, e.bits > 4), e.bits));

    Bytes b;
    b.U16(0);      // idReserved
    b.U16(1);      // idType: icon
    b.U16(count);  // idCount
    uint32_t offset = 6 + 16 * count;
    for (uint32_t i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        b.U8(static_cast<uint32_t>(e.size));             // bWidth
        b.U8(static_cast<uint32_t>(e.size));             // bHeight
        b.U8(e.bits == 4 ? 16 : 0);                      // bColorCount: 0 for 256 colours and more
        b.U8(0);                                         // bReserved
        b.U16(1);                                        // wPlanes
        b.U16(static_cast<uint32_t>(e.bits));            // wBitCount
        b.U32(static_cast<uint32_t>(images[i].size()));  // dwBytesInRes
        b.U32(offset);                                   // dwImageOffset
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const std::string& image : images) b.Append(image);
    return b.Data();
}

// ---------------------------------------------------------------------------
// The monitor picture: a flat panel seen from the front, on a foot. Black
// bezel with a silver lower edge, white screen, white background.

constexpr int kMonitorWidth = 201, kMonitorHeight = 169;
constexpr int kScreenLeft = 7, kScreenRight = 192, kScreenTop = 8, kScreenBottom = 123;

Canvas DrawMonitor() {
    Canvas c(kMonitorWidth, kMonitorHeight, kWhite, true);

    // The panel: a rounded slab, black with a faint sheen near the top, and
    // its lower edge silver.
    const int px0 = kScreenLeft - 7, px1 = kScreenRight + 7, py0 = kScreenTop - 7, py1 = 141;
    const int silverTop = 129;
    const int radius = 6;
    auto onEdge = [&](int x, int y) {
        return !Canvas::InsideRounded(x - 1, y, px0, py0, px1, py1, radius) ||
               !Canvas::InsideRounded(x + 1, y, px0, py0, px1, py1, radius) ||
               !Canvas::InsideRounded(x, y - 1, px0, py0, px1, py1, radius) ||
               !Canvas::InsideRounded(x, y + 1, px0, py0, px1, py1, radius);
    };
    c.FillRounded(px0, py0, px1, py1, radius, [&](int x, int y) {
        if (y >= silverTop)
            return onEdge(x, y) ? Grey(0x84) : Mix(Grey(0xEC), Grey(0xA0), y - silverTop, py1 - silverTop);
        if (onEdge(x, y)) return Grey(0x50);  // a thin lit rim around the bezel
        return Mix(Grey(0x3A), Grey(0x12), y - py0, silverTop - py0);
    });
    // Where the black meets the silver: a dark seam, then a light line.
    c.Fill(px0 + 1, silverTop - 1, px1 - 1, silverTop - 1, Grey(0x08));
    c.Fill(px0 + 1, silverTop, px1 - 1, silverTop, Grey(0xF8));

    // A power light and a small button on the right of the silver edge.
    c.Fill(px1 - 18, 134, px1 - 16, 135, Rgb{0x2E, 0xC8, 0x3C});
    c.Set(px1 - 17, 134, Rgb{0xB4, 0xF5, 0xB9});
    c.Fill(px1 - 12, 134, px1 - 8, 135, Grey(0x88));
    c.Fill(px1 - 12, 136, px1 - 8, 136, Grey(0xD8));

    // The screen sits in a recess: a black line all round, a dark one under
    // the top.
    c.Fill(kScreenLeft - 1, kScreenTop - 1, kScreenRight + 1, kScreenBottom + 1, kBlack);
    c.Fill(kScreenLeft, kScreenTop, kScreenRight, kScreenBottom, kWhite);

    // The neck: a black column, lit down its middle.
    const int nx0 = 86, nx1 = 113, ny0 = py1 + 1, ny1 = 154;
    for (int x = nx0; x <= nx1; ++x) {
        const int fromMiddle = std::abs(2 * x + 1 - (nx0 + nx1 + 1));
        const Rgb shade = Mix(Grey(0x40), Grey(0x0C), fromMiddle, nx1 - nx0 + 1);
        for (int y = ny0; y <= ny1; ++y) c.Set(x, y, Mix(Grey(0x08), shade, std::min(y - ny0, 3), 3));
    }

    // The foot: a flat rounded slab, lit along its top.
    const int fx0 = 44, fx1 = 155, fy0 = ny1 + 1, fy1 = 164;
    c.FillRounded(fx0, fy0, fx1, fy1, 4, [&](int, int y) {
        if (y == fy0) return Grey(0x5A);
        return Mix(Grey(0x32), Grey(0x0A), y - fy0 - 1, fy1 - fy0 - 1);
    });
    return c;
}

// The headers come from the program's own BMP writer; only the resolution,
// 96 dpi, is this picture's.
std::string BmpFile(const Canvas& c) {
    pictures::BmpWriteLayout layout =
        pictures::WriteLayoutFor(static_cast<uint32_t>(c.Width()), static_cast<uint32_t>(c.Height()), 24);
    layout.pixelsPerMeter = 3779;  // 96 dpi
    const std::vector<uint8_t> headers = pictures::BmpHeaders(layout, {});

    Bytes b;
    for (uint8_t h : headers) b.U8(h);
    for (int y = c.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < c.Width(); ++x) {
            const Rgb p = c.At(x, y);
            b.U8(p.b);
            b.U8(p.g);
            b.U8(p.r);
        }
        b.Zeros(layout.stride - 3 * static_cast<uint32_t>(c.Width()));
    }
    return b.Data();
}

// ---------------------------------------------------------------------------
// The manifest.

std::string Manifest() {
    return u8R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <assemblyIdentity
      type="win32"
      name="Velmora.Velmora"
      version="1.0.0.0"
      processorArchitecture="x86"/>
  <description>Velmora, changement automatique du fond d'écran</description>
  <dependency>
    <dependentAssembly>
      <assemblyIdentity
          type="win32"
          name="Microsoft.Windows.Common-Controls"
          version="6.0.0.0"
          processorArchitecture="x86"
          publicKeyToken="6595b64144ccf1df"
          language="*"/>
    </dependentAssembly>
  </dependency>
</assembly>
)";
}

bool Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make-resources: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-resources OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = Write(dir + "/velmora.ico", IconFile());
    ok = Write(dir + "/monitor.bmp", BmpFile(DrawMonitor())) && ok;
    ok = Write(dir + "/velmora.manifest", Manifest()) && ok;
    return ok ? 0 : 1;
}
