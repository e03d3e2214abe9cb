// Painting the class library's own windows through the platform's GDI, on
// either backend: what reaches the screen (read back on the real Windows),
// labels sized to their text, pictures turned into pixels (decoded once,
// and a broken one reported once).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "tests/support/bmp_layouts.h"
#include "tests/support/broken_jpegs.h"
#include "tests/support/test_host.h"
#include "tests/vcl/paint_form.h"
#include "vcl/application.h"
#include "vcl/registration.h"

namespace {

using namespace platform;
using pictures::DibPixels;
using testing_support::DibColorAt;
using testing_support::Picture24;
using testing_support::RgbHex;
using testing_support::TestHost;
using testing_support::TestPicture;
using testing_support::TPaintForm;

// These tests run on the real Windows or on the simulated one, so they compare sizes with each
// other and colours with the system's own, rather than with the simulator's fixed numbers. Errors
// are merely collected; each test has to look at the list itself.
class Painting : public ::testing::Test {
protected:
    void SetUp() override {
        vcl::RegisterControlClasses();
        application_.OnException = [this](const std::exception& e) { errors_.push_back(e.what()); };
        // The form is built but not shown, since one test needs it before it has a window. Tests
        // that paint call Show themselves.
        form_ = std::make_unique<TPaintForm>();
    }
    void TearDown() override { form_.reset(); }

    WindowManager& w() { return host_->platform().windowManager; }
    Drawing& gdi() { return host_->platform().drawing; }
    // What the system does when a window comes into view: its background
    // erased, then WM_PAINT.
    void Repaint(vcl::TWinControl* c) {
        w().InvalidateRect(c->Handle(), true);
        w().UpdateWindow(c->Handle());
    }
    // The name matters as well as the bytes: an empty bad.jpg is expected to fail as a JPEG, which
    // its contents alone could not tell.
    void Load(vcl::TImage* image, const std::string& name, const std::string& bytes) {
        host_->WriteFile(dir_ + "\\" + name, bytes);
        image->Picture().LoadFromFile(dir_ + "\\" + name, host_->files());
    }

    // The host is declared first because the folder and the application come from it; it is also
    // destroyed last, after those that use it.
    std::unique_ptr<TestHost> host_ = TestHost::Make();
    std::string dir_ = host_->NewFolder("paint");
    vcl::TApplication application_{host_->platform()};
    std::vector<std::string> errors_;
    std::unique_ptr<TPaintForm> form_;
};

TEST_F(Painting, AFormIsPaintedWithItsPanelsLabelsAndPictures) {
    const ColorRef red = Rgb(255, 0, 0), green = Rgb(0, 255, 0), blue = Rgb(0, 0, 255);
    // Red with a green bottom-left quarter: green is the transparent colour.
    Load(form_->Image("Image1"), "a.bmp",
         Picture24(8, 8, [&](int x, int y) { return RgbHex(x < 4 && y >= 4 ? green : red); }));
    Load(form_->Image("Image2"), "b.bmp", Picture24(4, 4, [&](int, int) { return RgbHex(blue); }));
    auto* panel1 = form_->Panel("Panel1");
    auto* panel2 = form_->Panel("Panel2");
    form_->Show();
    // UpdateWindow paints just the window it is given, so the panels need a repaint of their own.
    // The form comes first and its panels after it.
    for (vcl::TWinControl* c : {static_cast<vcl::TWinControl*>(form_.get()), static_cast<vcl::TWinControl*>(panel1),
                                static_cast<vcl::TWinControl*>(panel2)})
        Repaint(c);
    EXPECT_TRUE(errors_.empty());
    // The simulated Windows draws no pixels: its records are checked elsewhere.
    if (host_->machine()) return;

    // The system colours are asked for at run time, as they depend on the settings of the machine
    // the test runs on.
    const ColorRef face = gdi().GetSysColor(kColorBtnFace);
    const ColorRef light = gdi().GetSysColor(kColorBtnHighlight);
    // Each point is in the client coordinates of its window, chosen to tell right from wrong.
    // Image1 starts at (10, 10), so (16, 11) is its red pixel (6, 1) and (11, 16) its green pixel
    // (1, 6). (30, 30) is inside the control but outside the 8 by 8 picture. (125, 55) is pixel
    // (65, 45) of Image2, which a 4 by 4 picture reaches only when stretched. (139, 149) is the
    // panel's last pixel.
    const struct {
        const char* what;
        vcl::TWinControl* window;
        int x, y;
        ColorRef expected;
    } cases[] = {
        {"the form's ground", form_.get(), 2, 235, face},
        {"the panel's lit edge", panel1, 0, 0, light},
        {"the panel's shaded edge", panel1, 139, 149, gdi().GetSysColor(kColorBtnShadow)},
        {"the panel's ground", panel1, 70, 80, face},
        {"the picture's own colour", panel1, 10 + 6, 10 + 1, red},
        {"its transparent colour, showing the panel", panel1, 10 + 1, 10 + 6, face},
        {"beside a picture drawn at its own size", panel1, 10 + 20, 10 + 20, face},
        {"a picture stretched over its control", panel1, 60 + 65, 10 + 45, blue},
        {"a panel's own colour", panel2, 70, 30, Rgb(255, 255, 255)},
        {"a bevel two pixels wide", panel2, 1, 1, light},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(host_->PixelAt(c.window->Handle(), {c.x, c.y}), c.expected);
    }
    // The label's letters cross its middle row in its font's colour.
    auto* plain = form_->Label("Plain");
    // One pixel of exactly the text colour anywhere in the row is enough, so the test does not
    // depend on the shapes of the letters.
    bool inked = false;
    for (int x = plain->Left(); x < plain->Left() + plain->Width() && !inked; ++x)
        inked = host_->PixelAt(form_->Handle(), {x, plain->Top() + plain->Height() / 2}) ==
                gdi().GetSysColor(kColorWindowText);
    EXPECT_TRUE(inked);
}

TEST_F(Painting, ALabelTakesTheSizeOfItsTextOnceItsParentHasAWindow) {
    auto* label1 = form_->Label("Label1");
    EXPECT_EQ(label1->Width(), 5) << "the design's size until there is a window to measure on";
    EXPECT_EQ(label1->Height(), 5);
    // The call is made for its effect: asking for the handle creates the window, and with it the
    // labels can be measured. The form need not be shown for this.
    form_->Handle();
    EXPECT_GT(label1->Width(), 5);
    EXPECT_EQ(label1->Left(), 10);
    EXPECT_EQ(label1->Top(), 100);

    auto* plain = form_->Label("Plain");
    // The height of a line depends on the font the system supplies, so it is measured here once
    // and used as the unit for the captions that follow.
    const int line = plain->Height();
    EXPECT_GT(line, 0);
    EXPECT_GT(form_->Label("Styled")->Height(), line) << "in its larger font";
    const struct {
        const char* caption;
        // An empty caption still counts as one line, and its width stays above zero, so the label
        // never collapses to nothing.
        int lines;
    } cases[] = {{"Liste", 1}, {"Liste des repertoires", 1}, {"", 1}, {"Ligne une\r\nLigne deux", 2}};
    // Widths are kept by caption to compare them after the loop: the longer the text, the wider
    // the label.
    std::map<std::string, int> widths;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.caption + "'");
        plain->SetCaption(c.caption);
        EXPECT_EQ(plain->Height(), c.lines * line);
        EXPECT_GT(plain->Width(), 0);
        EXPECT_EQ(plain->Left(), 8);
        EXPECT_EQ(plain->Top(), 8);
        widths[c.caption] = plain->Width();
    }
    EXPECT_LT(widths[""], widths["Liste"]);
    EXPECT_LT(widths["Liste"], widths["Liste des repertoires"]);

    auto* fixed = form_->Label("Fixed");
    fixed->SetCaption("Un texte bien plus long que le label");
    EXPECT_EQ(fixed->Width(), 50) << "without AutoSize the label keeps its size";
    EXPECT_EQ(fixed->Height(), 20);
}

TEST_F(Painting, AJpegIsDecodedOnceHoweverOftenItIsRepainted) {
    form_->Show();
    auto* image = form_->Image("Image2");
    Load(image, "a.jpg", TestPicture("colour.jpg"));
    // Each repaint draws at the same size, so the pixels from the first decoding serve the other
    // two.
    for (int i = 0; i < 3; ++i) Repaint(form_->Panel("Panel1"));
    // The cast gives null if loading a .jpg made another kind of graphic, and the assertion then
    // stops the test before the count is read.
    auto* jpeg = dynamic_cast<vcl::TJPEGImage*>(image->Picture().Graphic());
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->DecodeCount(), 1);
    EXPECT_TRUE(errors_.empty());
}

using testing_support::BadSecondScan;

TEST_F(Painting, AJpegThatFailsAtItsFirstDrawingIsReportedOnce) {
    form_->Show();
    auto* image = form_->Image("Image2");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"an empty file", ""}, {"a broken second scan", BadSecondScan()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each picture, so the count below is that picture's own: one report for three
        // repaints. The failed decoding has to be remembered, or every repaint would report it
        // again.
        errors_.clear();
        Load(image, "bad.jpg", c.bytes);
        for (int i = 0; i < 3; ++i) Repaint(form_->Panel("Panel1"));
        ASSERT_EQ(errors_.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this checks the
        // beginning of the message.
        EXPECT_EQ(errors_[0].rfind("Erreur JPEG #", 0), 0u) << errors_[0];
    }
    Load(image, "good.jpg", TestPicture("colour.jpg"));
    Repaint(form_->Panel("Panel1"));
    // The one error is left over from the last broken picture, as the list was not emptied since;
    // a count of 2 would mean the good one had failed.
    EXPECT_EQ(errors_.size(), 1u) << "a good picture after a bad one draws without error";
}

// picture-24.bmp with 32-bit pixels, or with its rows top-down.
std::string Rewritten(const std::string& bmp24, bool thirtyTwoBits, bool topDown) {
    // Works for a picture of exactly 64 by 48. Rows are rounded up to a multiple of 4 bytes: 64 *
    // 3 = 192 needs no padding, and neither do the 256 bytes of a 32-bit row.
    const int width = 64, height = 48, stride24 = (width * 3 + 3) & ~3;
    const int bytesPerPixel = thirtyTwoBits ? 4 : 3;
    const int stride = (width * bytesPerPixel + 3) & ~3;
    // The two headers take 14 + 40 = 54 bytes and are copied as they are; the depth and the height
    // are then overwritten in place.
    std::string out = bmp24.substr(0, 54);
    out.resize(54 + static_cast<size_t>(stride) * height, '\0');
    out[28] = static_cast<char>(8 * bytesPerPixel);
    // A negative height marks a bitmap as top-down. It is written low byte first, so -48 becomes
    // D0 FF FF FF.
    const int32_t signedHeight = topDown ? -height : height;
    for (int i = 0; i < 4; ++i) out[22 + i] = static_cast<char>(static_cast<uint32_t>(signedHeight) >> (8 * i));
    for (int row = 0; row < height; ++row) {
        // The source has its bottom row first, so a top-down copy takes its first row from source
        // row 47 and its last from row 0.
        const int from = topDown ? height - 1 - row : row;
        // Three bytes, blue, green and red, are copied for each pixel. With 32 bits the fourth
        // keeps the zero it got when the string was resized.
        for (int x = 0; x < width; ++x)
            out.replace(54 + row * stride + x * bytesPerPixel, 3, bmp24, 54 + from * stride24 + x * 3, 3);
    }
    return out;
}

// White, black or anything else, pixel by pixel along a row or a column.
std::string Shades(const DibPixels& dib, int fixed, bool alongRow) {
    std::string shades;
    for (int i = 0; i < (alongRow ? dib.width : dib.height); ++i) {
        const ColorRef c = alongRow ? DibColorAt(dib, i, fixed) : DibColorAt(dib, fixed, i);
        const int r = c & 0xFF, g = c >> 8 & 0xFF, b = c >> 16 & 0xFF;
        // A pixel is white when its darkest channel is above 200 and black when its brightest is
        // below 30. The margins let slightly changed colours through, while a saturated colour,
        // with one high and one low channel, is neither.
        shades += std::min({r, g, b}) > 200 ? 'W' : std::max({r, g, b}) < 30 ? 'K' : '.';
    }
    return shades;
}

// The test pictures have a white rectangle (20,10)-(40,20) on a coloured
// ground; the 1-bit one is dithered, its pattern read with another tool.
TEST(BitmapPixels, EveryDepthAUserMayHaveComesOutBottomUpWithItsColours) {
    // Both ends of the rectangle belong to it: 20 pixels of ground, 21 of white and 23 of ground
    // make 64 across; 10, 11 and 27 make 48 down.
    const std::string across = "....................WWWWWWWWWWWWWWWWWWWWW.......................";
    const std::string down = "..........WWWWWWWWWWW...........................";
    const std::string& picture24 = TestPicture("picture-24.bmp");
    const struct {
        const char* what;
        std::string bytes;
        uint16_t bitCount;
        // Row 15 and column 30 both cross the white rectangle off its centre, so rows left upside
        // down would show in the column: the white would start at 27 instead of 10.
        std::string row15, column30;
    } cases[] = {
        {"24 bits", picture24, 24, across, down},
        {"24 bits top-down", Rewritten(picture24, false, true), 24, across, down},
        {"32 bits", Rewritten(picture24, true, false), 24, across, down},
        {"32 bits top-down", Rewritten(picture24, true, true), 24, across, down},
        // Every depth comes as blue, green, red, as the reduction makes it.
        {"8 bits", TestPicture("colour.8.bmp"), 24, across, down},
        {"4 bits", TestPicture("picture-8.bmp"), 24, across, down},
        {"1 bit", TestPicture("picture-1.bmp"), 24, "KKKKKKKKKWKKWKKWKWKWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
         "KWWWKWKWWWWWWWWWWWWWWWWKWKWKKWKWKKKWKWWKKWKWWKKW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vcl::TBitmap bitmap;
        bitmap.LoadFromBytes(c.bytes);
        const DibPixels* dib = bitmap.Pixels(64, 48);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(dib->width, 64);
        EXPECT_EQ(dib->height, 48);
        EXPECT_EQ(dib->bitCount, c.bitCount);
        EXPECT_EQ(Shades(*dib, 15, true), c.row15);
        EXPECT_EQ(Shades(*dib, 30, false), c.column30);
    }
}

// The references were written by the library's own tool with the same
// decoder settings, bottom row first as a DIB has them.
TEST(JpegDrawing, MatchesTheLibrarysOwnToolAndComesSmallerWhenDrawnSmall) {
    const struct {
        const char* jpeg;
        const char* reference;
    } cases[] = {
        {"colour.jpg", "colour.24.bmp"},
        {"colour-progressive.jpg", "colour.24.bmp"},
        {"cmyk.jpg", "cmyk.24.bmp"},
        {"truncated.jpg", "truncated.24.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jpeg);
        vcl::TJPEGImage jpeg;
        jpeg.LoadFromBytes(TestPicture(c.jpeg));
        const DibPixels* dib = jpeg.Pixels(64, 48);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(dib->bitCount, 24);
        const std::string& reference = TestPicture(c.reference);
        // Compared byte for byte after the reference's 54 bytes of headers. The plain true or
        // false keeps a mismatch from printing 9216 bytes of pixels twice.
        EXPECT_TRUE(std::string(dib->bits.begin(), dib->bits.end()) == reference.substr(54));
    }

    vcl::TJPEGImage grey;
    grey.LoadFromBytes(TestPicture("grey.jpg"));
    const DibPixels* greyDib = grey.Pixels(64, 48);
    ASSERT_NE(greyDib, nullptr);
    vcl::TBitmap greyReference;  // 236 grey levels: a level may be one off
    greyReference.LoadFromBytes(TestPicture("grey.8.bmp"));
    const DibPixels* expected = greyReference.Pixels(64, 48);
    int worst = 0;
    // The low byte, red, stands for the whole pixel, as grey has three equal channels. The largest
    // difference is kept, so a single pixel two levels off fails.
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x)
            worst = std::max(worst, std::abs(static_cast<int>(DibColorAt(*greyDib, x, y) & 0xFF) -
                                             static_cast<int>(DibColorAt(*expected, x, y) & 0xFF)));
    }
    EXPECT_LE(worst, 1);

    // The pixels come at the size drawn, or the picture's where it is
    // smaller; drawing no larger than the pixels kept decodes nothing, larger
    // decodes again.
    const struct {
        // The rows build on each other and cannot be reordered. After 8 by 6, a drawing of 4 by 3
        // uses the pixels kept. 17 by 12 is one pixel wider than the 16 by 12 held and decodes
        // again; 16 by 13 then fits in width but not in height, so it decodes too. 200 by 200 is
        // held to the picture's 64 by 48, after which no size needs another decoding.
        int drawWidth, drawHeight;
        int width, height;
        int decodes;  // so far
    } sizes[] = {
        {8, 6, 8, 6, 1},     {4, 3, 8, 6, 1},     {16, 12, 16, 12, 2},   {8, 6, 16, 12, 2},    {17, 12, 17, 12, 3},
        {16, 13, 16, 13, 4}, {32, 25, 32, 25, 5}, {200, 200, 64, 48, 6}, {100, 30, 64, 48, 6}, {64, 48, 64, 48, 6},
    };
    // One object serves all the sizes, since the pixels it keeps from one drawing to the next are
    // what the counts measure.
    vcl::TJPEGImage jpeg;
    jpeg.LoadFromBytes(TestPicture("colour.jpg"));
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.drawWidth) + "x" + std::to_string(s.drawHeight));
        const DibPixels* dib = jpeg.Pixels(s.drawWidth, s.drawHeight);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(dib->width, s.width);
        EXPECT_EQ(dib->height, s.height);
        EXPECT_EQ(jpeg.DecodeCount(), s.decodes) << "a smaller drawing keeps the pixels it has";
    }
}

}  // namespace
