// The bitmap's reading against Windows' own: each layout's file is drawn as
// it is by StretchDIBits (its own header, compression, masks and colour
// table), and beside it the pixels the preview draws at the picture's own
// size, through the program's drawing; the two must be the same pixel for
// pixel. The run-length streams that don't keep to the format (runs past a
// row, streams that run out or lack their end) are among them: this is
// where the preview learns how Windows draws those.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "formats/byte_order.h"
#include "pictures/bmp_reader.h"
#include "platform/platform.h"
#include "tests/support/bmp_layouts.h"
#include "tests/support/test_host.h"

namespace {

// A 32-bit top-down DIB section in a memory DC: what is drawn into it can be
// read back exactly, whatever the screen's depth.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool Made() const { return dc_ && bitmap_ && bits_; }
    HDC Dc() const { return dc_; }
    void Fill(uint32_t rgb) {
        GdiFlush();
        auto* p = static_cast<uint32_t*>(bits_);
        for (int i = 0; i < width_ * height_; ++i) p[i] = rgb;
    }
    // 0xRRGGBB, y from the top.
    uint32_t At(int x, int y) const {
        GdiFlush();
        return static_cast<const uint32_t*>(bits_)[y * width_ + x] & 0xFFFFFF;
    }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};

// The BITMAPINFO the file itself holds: its header (with biSizeImage the
// stream's length for run lengths, which Windows reads them by), its masks,
// and its colour table, padded with black to the table's whole size where
// the file has fewer colours than Windows would read.
std::vector<uint8_t> FileBitmapInfo(const std::string& file, const pictures::BmpLayout& layout) {
    const uint32_t infoSize = formats::ReadLe32(file, 14);
    std::vector<uint8_t> info(file.begin() + 14, file.begin() + 14 + infoSize);
    if (layout.compression == pictures::kBiRle8 || layout.compression == pictures::kBiRle4) {
        const uint32_t streamSize = static_cast<uint32_t>(file.size() - layout.pixelsAt);
        std::memcpy(info.data() + 20, &streamSize, 4);
    }
    if (infoSize == 40 && layout.compression == pictures::kBiBitfields)
        info.insert(info.end(), file.begin() + 54, file.begin() + 66);
    if (layout.bitCount <= 8) {
        const size_t table = layout.paletteEntrySize << layout.bitCount;
        const size_t own = layout.paletteCount * layout.paletteEntrySize;
        info.insert(info.end(), file.begin() + static_cast<ptrdiff_t>(layout.paletteAt),
                    file.begin() + static_cast<ptrdiff_t>(layout.paletteAt + own));
        info.resize(info.size() + (table > own ? table - own : 0), 0);
    }
    return info;
}

struct LayoutFile {
    std::string what;
    std::string file;
    std::vector<uint32_t> colours;  // 0xRRGGBB, the top row first
};

void PrintTo(const LayoutFile& f, std::ostream* os) { *os << f.what; }

std::vector<LayoutFile> LayoutFiles() {
    std::vector<LayoutFile> files;
    for (const auto& layout : testing_support::DrawableBmps())
        files.push_back({layout.what, testing_support::BuildBmp(layout.parts), layout.colours});
    for (const auto& picture : testing_support::LayoutPictures())
        files.push_back({picture.name, testing_support::TestPicture(picture.name),
                         testing_support::LayoutPictureColours(picture.name)});
    return files;
}

class WindowsDrawsTheFile : public ::testing::TestWithParam<LayoutFile> {};

TEST_P(WindowsDrawsTheFile, AsThePreviewDrawsItsPixels) {
    const LayoutFile& param = GetParam();
    SCOPED_TRACE(param.what);
    const pictures::BmpLayout layout = pictures::ReadBmpLayout(param.file);
    const auto pixels = pictures::BmpPixels(param.file, layout, layout.width, layout.height);
    ASSERT_NE(pixels, nullptr);
    const int w = layout.width, h = layout.height;

    // What a run-length stream doesn't draw stays as it was under Windows'
    // drawing; the preview's pixels give it colour-table entry 0.
    const bool runLengths = layout.compression == pictures::kBiRle8 || layout.compression == pictures::kBiRle4;
    const uint32_t background =
        runLengths && layout.paletteCount > 0 ? formats::ReadLe(param.file, layout.paletteAt, 3) : 0xFE01FE;
    Canvas windows(w, h), preview(w, h);
    ASSERT_TRUE(windows.Made() && preview.Made());
    windows.Fill(background);
    preview.Fill(background);

    const std::vector<uint8_t> info = FileBitmapInfo(param.file, layout);
    SetStretchBltMode(windows.Dc(), COLORONCOLOR);
    const int lines = StretchDIBits(windows.Dc(), 0, 0, w, h, 0, 0, w, h, param.file.data() + layout.pixelsAt,
                                    reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
    ASSERT_NE(lines, 0) << "Windows drew nothing";
    ASSERT_NE(lines, GDI_ERROR);
    platform::System().drawing.StretchDIBits(reinterpret_cast<platform::DeviceContext>(preview.Dc()),
                                             platform::Rect{0, 0, w, h}, *pixels);

    // Both against the colours the layout must give, so that a preview that
    // drew nothing over a background Windows also left can't pass.
    ASSERT_EQ(param.colours.size(), static_cast<size_t>(w) * static_cast<size_t>(h));
    int differences = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t want = param.colours[static_cast<size_t>(y * w + x)];
            if (windows.At(x, y) == want && preview.At(x, y) == want) continue;
            if (++differences <= 4)
                ADD_FAILURE() << "pixel " << x << "," << y << " from the top: Windows " << std::hex << windows.At(x, y)
                              << ", the preview " << preview.At(x, y) << ", the file's " << want;
        }
    }
    EXPECT_EQ(differences, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, WindowsDrawsTheFile, ::testing::ValuesIn(LayoutFiles()),
                         [](const ::testing::TestParamInfo<LayoutFile>& row) {
                             return "File" + std::to_string(row.index);
                         });

// Header sizes below the information header's 40 bytes but the core
// header's 12 (OS/2 2.x's header may be cut to 16) are none that Windows
// draws, and none the preview takes.
TEST(WindowsRefusesTheHeader, AsThePreviewDoes) {
    for (const uint32_t infoSize : {16u, 39u}) {
        SCOPED_TRACE(infoSize);
        // A 1 x 1, 24-bit information header, then its size cut.
        std::string file = testing_support::BuildBmp({.pixels = std::string("\x10\x20\x30\x00", 4)});
        formats::StoreLe(file, 14, infoSize, 4);
        EXPECT_THROW(pictures::ReadBmpLayout(file), base::EInvalidGraphic);
        Canvas windows(1, 1);
        ASSERT_TRUE(windows.Made());
        const int lines = StretchDIBits(windows.Dc(), 0, 0, 1, 1, 0, 0, 1, 1, file.data() + 54,
                                        reinterpret_cast<const BITMAPINFO*>(file.data() + 14), DIB_RGB_COLORS, SRCCOPY);
        EXPECT_TRUE(lines == 0 || lines == static_cast<int>(GDI_ERROR)) << lines << " lines drawn";
    }
}

}  // namespace
