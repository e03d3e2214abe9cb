// The program's resources as they are committed in shell/res (drawn and
// written by tools/maint/make-resources): the icon, the monitor picture of the
// settings window and the application manifest.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "formats/byte_order.h"
#include "tests/support/bmp_reader.h"
#include "tests/support/test_host.h"

namespace {

using formats::ReadLe16;
using formats::ReadLe32;
using testing_support::ShellResource;

uint8_t Byte(const std::string& b, size_t o) { return static_cast<uint8_t>(b.at(o)); }

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};

// ---------------------------------------------------------------------------
// The icon

struct IconEntry {
    int width, height, colourCount, reserved, planes, bitCount;
    uint32_t bytesInRes, imageOffset;
};

std::vector<IconEntry> IconDirectory(const std::string& ico) {
    std::vector<IconEntry> entries;
    for (int i = 0; i < ReadLe16(ico, 4); ++i) {
        const size_t o = 6 + 16 * i;
        entries.push_back({Byte(ico, o), Byte(ico, o + 1), Byte(ico, o + 2), Byte(ico, o + 3), ReadLe16(ico, o + 4),
                           ReadLe16(ico, o + 6), ReadLe32(ico, o + 8), ReadLe32(ico, o + 12)});
    }
    return entries;
}

// One image of the icon: its DIB and where its parts are in it.
struct IconDib {
    explicit IconDib(std::string bytes) : dib(std::move(bytes)) {
        size = static_cast<int>(ReadLe32(dib, 4));
        bits = ReadLe16(dib, 14);
        const uint32_t used = ReadLe32(dib, 32);
        colours = bits > 8 ? used : used != 0 ? used : 1u << bits;
        xorOffset = 40 + 4 * colours;
        xorStride = (size * bits + 31) / 32 * 4;
        andOffset = xorOffset + xorStride * size;
        andStride = (size + 31) / 32 * 4;
    }

    Rgb TableEntry(uint32_t i) const {
        const size_t o = 40 + 4 * i;
        return {Byte(dib, o + 2), Byte(dib, o + 1), Byte(dib, o)};
    }

    // The colour of the XOR bitmap at (x, y), y counted from the top.
    Rgb Colour(int x, int y) const {
        const size_t row = xorOffset + static_cast<size_t>(size - 1 - y) * xorStride;
        if (bits == 24) return {Byte(dib, row + 3 * x + 2), Byte(dib, row + 3 * x + 1), Byte(dib, row + 3 * x)};
        if (bits == 8) return TableEntry(Byte(dib, row + x));
        const uint8_t pair = Byte(dib, row + x / 2);
        return TableEntry(x % 2 == 0 ? pair >> 4 : pair & 0x0F);
    }

    // Whether the AND mask lets the background through at (x, y).
    bool Transparent(int x, int y) const {
        const size_t row = andOffset + static_cast<size_t>(size - 1 - y) * andStride;
        return (Byte(dib, row + x / 8) & (0x80 >> (x % 8))) != 0;
    }

    std::string dib;
    int size, bits;
    uint32_t colours, xorOffset, xorStride, andOffset, andStride;
};

std::vector<IconDib> IconDibs() {
    const std::string& ico = ShellResource("velmora.ico");
    std::vector<IconDib> dibs;
    for (const IconEntry& e : IconDirectory(ico)) dibs.emplace_back(ico.substr(e.imageOffset, e.bytesInRes));
    return dibs;
}

TEST(Icon, HoldsNineUncompressedImagesInSizeThenDepthOrder) {
    const std::string& ico = ShellResource("velmora.ico");
    EXPECT_EQ(ReadLe16(ico, 0), 0);  // idReserved
    EXPECT_EQ(ReadLe16(ico, 2), 1);  // idType: icon
    const struct {
        int size, bits, colourCount;
        uint32_t colours;
    } expected[] = {
        {16, 4, 16, 16}, {16, 8, 0, 256}, {16, 24, 0, 0},  //
        {32, 4, 16, 16}, {32, 8, 0, 256}, {32, 24, 0, 0},  //
        {48, 4, 16, 16}, {48, 8, 0, 256}, {48, 24, 0, 0},
    };
    const std::vector<IconEntry> entries = IconDirectory(ico);
    ASSERT_EQ(entries.size(), std::size(expected));

    uint32_t end = 6 + 16 * static_cast<uint32_t>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& want = expected[i];
        const IconEntry& e = entries[i];
        SCOPED_TRACE("image " + std::to_string(i) + ": " + std::to_string(want.size) + " pixels, " +
                     std::to_string(want.bits) + " bits");
        EXPECT_EQ(e.width, want.size);
        EXPECT_EQ(e.height, want.size);
        EXPECT_EQ(e.colourCount, want.colourCount);
        EXPECT_EQ(e.reserved, 0);
        EXPECT_EQ(e.planes, 1);
        EXPECT_EQ(e.bitCount, want.bits);
        // Images follow the directory and one another without overlapping.
        EXPECT_GE(e.imageOffset, end);
        ASSERT_LE(uint64_t{e.imageOffset} + e.bytesInRes, ico.size());
        end = e.imageOffset + e.bytesInRes;

        const std::string dib = ico.substr(e.imageOffset, e.bytesInRes);
        ASSERT_GE(dib.size(), 40u);
        EXPECT_NE(dib.substr(0, 4), "\x89PNG");
        EXPECT_EQ(ReadLe32(dib, 0), 40u);                                  // biSize
        EXPECT_EQ(static_cast<int32_t>(ReadLe32(dib, 4)), want.size);      // biWidth
        EXPECT_EQ(static_cast<int32_t>(ReadLe32(dib, 8)), 2 * want.size);  // biHeight: XOR and AND
        EXPECT_EQ(ReadLe16(dib, 12), 1);                                   // biPlanes
        EXPECT_EQ(ReadLe16(dib, 14), want.bits);                           // biBitCount
        EXPECT_EQ(ReadLe32(dib, 16), 0u);                                  // biCompression: BI_RGB
        const IconDib d(dib);
        EXPECT_EQ(d.colours, want.colours);
        // Exactly the header, the colour table, the XOR bitmap and the mask.
        EXPECT_EQ(dib.size(), d.andOffset + d.andStride * want.size);
    }
}

TEST(Icon, SixteenColourImagesUseTheVgaPalette) {
    const Rgb vga[16] = {
        {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
        {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
        {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
    };
    for (const IconDib& d : IconDibs()) {
        if (d.bits != 4) continue;
        SCOPED_TRACE(std::to_string(d.size) + " pixels");
        ASSERT_EQ(d.colours, 16u);
        for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(d.TableEntry(i), vga[i]) << "entry " << i;
    }
}

// Transparent corners, black under the mask, and the middle of the screen
// white and opaque, at every size and depth.
TEST(Icon, ScreenIsOpaqueWhiteOnATransparentBackground) {
    for (const IconDib& d : IconDibs()) {
        SCOPED_TRACE(std::to_string(d.size) + " pixels, " + std::to_string(d.bits) + " bits");
        const int last = d.size - 1;
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
            EXPECT_TRUE(d.Transparent(x, y)) << x << "," << y;
        }
        for (int y = 0; y < d.size; ++y)
            for (int x = 0; x < d.size; ++x)
                if (d.Transparent(x, y)) {
                    EXPECT_EQ(d.Colour(x, y), kBlack) << "under the mask at " << x << "," << y;
                }
        const int cx = d.size / 2, cy = d.size * 3 / 8;
        EXPECT_FALSE(d.Transparent(cx, cy));
        EXPECT_EQ(d.Colour(cx, cy), kWhite);
    }
}

// Windows picks one image by the screen's depth: the outline and the screen
// mustn't change with it, and 256 colours must show the true-colour picture
// unchanged.
TEST(Icon, DepthsOfOneSizeShareOutlineAndScreenAndTheEightBitOneTheColours) {
    const std::vector<IconDib> dibs = IconDibs();
    ASSERT_EQ(dibs.size(), 9u);
    for (size_t first = 0; first < dibs.size(); first += 3) {
        const IconDib &four = dibs[first], &eight = dibs[first + 1], &full = dibs[first + 2];
        SCOPED_TRACE(std::to_string(full.size) + " pixels");
        ASSERT_EQ(four.size, full.size);
        ASSERT_EQ(eight.size, full.size);
        int opaque = 0;
        for (int y = 0; y < full.size; ++y)
            for (int x = 0; x < full.size; ++x) {
                EXPECT_EQ(four.Transparent(x, y), full.Transparent(x, y)) << x << "," << y;
                EXPECT_EQ(eight.Transparent(x, y), full.Transparent(x, y)) << x << "," << y;
                EXPECT_EQ(eight.Colour(x, y), full.Colour(x, y)) << x << "," << y;
                // The 16-colour picture is flatter, but its screen is the same.
                EXPECT_EQ(four.Colour(x, y) == kWhite, full.Colour(x, y) == kWhite) << x << "," << y;
                opaque += full.Transparent(x, y) ? 0 : 1;
            }
        // Something is drawn, and it doesn't fill the square.
        EXPECT_GT(opaque, full.size * full.size / 3);
        EXPECT_LT(opaque, full.size * full.size);
    }
}

// ---------------------------------------------------------------------------
// The monitor picture

constexpr int kWidth = 201, kHeight = 169;
constexpr int kScreenLeft = 7, kScreenRight = 192, kScreenTop = 8, kScreenBottom = 123;

// The colour at (x, y), y counted from the top, in the 24-bit bottom-up file.
Rgb MonitorPixel(const std::string& bmp, int x, int y) {
    const size_t stride = (kWidth * 3 + 3) / 4 * 4;
    const size_t o = 54 + static_cast<size_t>(kHeight - 1 - y) * stride + 3 * x;
    return {Byte(bmp, o + 2), Byte(bmp, o + 1), Byte(bmp, o)};
}

TEST(MonitorPicture, IsAnUncompressedBottomUpTrueColourBitmapAt96Dpi) {
    const std::string& bmp = ShellResource("monitor.bmp");
    const auto f = testing_support::ReadBmpFields(bmp);
    const uint32_t stride = 604;  // 201 * 3 bytes, rounded up to 4
    EXPECT_EQ(f.type, "BM");
    EXPECT_EQ(f.fileSize, bmp.size());
    EXPECT_EQ(f.fileSize, 54 + stride * kHeight);
    EXPECT_EQ(f.reserved, 0u);
    EXPECT_EQ(f.pixelOffset, 54u);
    EXPECT_EQ(f.infoSize, 40u);
    EXPECT_EQ(f.width, kWidth);
    EXPECT_EQ(f.height, kHeight);  // positive: bottom-up
    EXPECT_EQ(f.planes, 1);
    EXPECT_EQ(f.bitCount, 24);
    EXPECT_EQ(f.compression, 0u);  // BI_RGB
    EXPECT_EQ(f.imageSize, stride * kHeight);
    EXPECT_EQ(f.xPelsPerMeter, 3779);
    EXPECT_EQ(f.yPelsPerMeter, 3779);
    EXPECT_EQ(f.colorsUsed, 0u);
}

// The picture is drawn transparent in the colour of its bottom-left pixel, and
// the wallpaper is previewed inside its screen: the whole screen must be that
// white, and the bezel round it must not, or the preview would leak out.
TEST(MonitorPicture, ScreenAndBackgroundAreWhiteInsideANonWhiteBezel) {
    const std::string& bmp = ShellResource("monitor.bmp");
    ASSERT_EQ(bmp.size(), 54u + 604u * kHeight);
    EXPECT_EQ(Byte(bmp, 54), 255);  // the first pixel of the file is the bottom-left one
    EXPECT_EQ(MonitorPixel(bmp, 0, kHeight - 1), kWhite);
    EXPECT_EQ(MonitorPixel(bmp, kWidth - 1, kHeight - 1), kWhite);

    for (int y = kScreenTop; y <= kScreenBottom; ++y)
        for (int x = kScreenLeft; x <= kScreenRight; ++x)
            ASSERT_EQ(MonitorPixel(bmp, x, y), kWhite) << "screen at " << x << "," << y;

    for (int x = kScreenLeft - 1; x <= kScreenRight + 1; ++x) {
        EXPECT_NE(MonitorPixel(bmp, x, kScreenTop - 1), kWhite) << "bezel above at " << x;
        EXPECT_NE(MonitorPixel(bmp, x, kScreenBottom + 1), kWhite) << "bezel below at " << x;
    }
    for (int y = kScreenTop - 1; y <= kScreenBottom + 1; ++y) {
        EXPECT_NE(MonitorPixel(bmp, kScreenLeft - 1, y), kWhite) << "bezel left at " << y;
        EXPECT_NE(MonitorPixel(bmp, kScreenRight + 1, y), kWhite) << "bezel right at " << y;
    }
}

// ---------------------------------------------------------------------------
// The manifest

using Attributes = std::map<std::string, std::string>;

// The attributes of every <assemblyIdentity>, and whether it sits in a
// <dependentAssembly>.
std::vector<std::pair<bool, Attributes>> AssemblyIdentities(const std::string& xml) {
    std::vector<std::pair<bool, Attributes>> found;
    const std::regex attribute(R"re(([A-Za-z]+)\s*=\s*"([^"]*)")re");
    for (size_t at = xml.find("<assemblyIdentity"); at != std::string::npos;
         at = xml.find("<assemblyIdentity", at + 1)) {
        const size_t close = xml.find('>', at);
        const std::string tag = xml.substr(at, close == std::string::npos ? std::string::npos : close - at);
        Attributes attrs;
        for (std::sregex_iterator it(tag.begin(), tag.end(), attribute), end; it != end; ++it)
            attrs[(*it)[1]] = (*it)[2];
        const size_t open = xml.rfind("<dependentAssembly>", at);
        const bool inDependency = open != std::string::npos && xml.find("</dependentAssembly>", open) > at;
        found.emplace_back(inDependency, attrs);
    }
    return found;
}

TEST(Manifest, NamesVelmoraAndDependsOnCommonControlsSix) {
    const std::string& xml = ShellResource("velmora.manifest");
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u);
    EXPECT_NE(xml.find("<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">"),
              std::string::npos);
    EXPECT_NE(xml.find(u8"<description>Velmora, changement automatique du fond d'écran</description>"),
              std::string::npos);

    const std::vector<std::pair<bool, Attributes>> expected = {
        {false,
         {{"type", "win32"}, {"name", "Velmora.Velmora"}, {"version", "1.0.0.0"}, {"processorArchitecture", "x86"}}},
        {true,
         {{"type", "win32"},
          {"name", "Microsoft.Windows.Common-Controls"},
          {"version", "6.0.0.0"},
          {"processorArchitecture", "x86"},
          {"publicKeyToken", "6595b64144ccf1df"},
          {"language", "*"}}},
    };
    EXPECT_EQ(AssemblyIdentities(xml), expected);
}

}  // namespace
