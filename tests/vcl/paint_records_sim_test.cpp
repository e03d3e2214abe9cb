// What our own windows paint, read back from the record of their GDI calls:
// grounds and bevels, labels in their fonts and colours, pictures stretched,
// clipped and made transparent, children in their order; and the simulated
// GDI's own text metric and misuse checks, which those records rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "platform/sim/machine.h"
#include "platform/sim/misuse.h"
#include "shell/Unit3.h"
#include "tests/hands/sim_hands.h"
#include "tests/support/bmp_layouts.h"
#include "tests/support/test_host.h"
#include "tests/vcl/paint_form.h"
#include "vcl/application.h"
#include "vcl/registration.h"

namespace platform {
// For EXPECT_EQ on rectangles.
inline bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// GoogleTest finds this and the equality above by argument-dependent lookup, so both have to live
// in the namespace of Rect itself. Without it a failed comparison would print the rectangle as raw
// bytes.
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}
}  // namespace platform

namespace {

using namespace platform;
using hands::DrawCall;
using hands::DrawKind;
using pictures::DibPixels;
using testing_support::DibColorAt;
using testing_support::Picture24;
using testing_support::RgbHex;
using testing_support::TestHost;
using testing_support::TestPicture;
using testing_support::TPaintForm;

// The calls are copied out in the order they were recorded, so tests can compare positions within
// one kind, and the result stays valid after the record is cleared for the next paint.
std::vector<DrawCall> Only(const std::vector<DrawCall>& calls, DrawKind kind) {
    std::vector<DrawCall> some;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(some),
                 [kind](const DrawCall& c) { return c.kind == kind; });
    return some;
}

// The calls that drew a text, measuring left out.
std::vector<DrawCall> TextsDrawn(const std::vector<DrawCall>& calls, const std::string& text) {
    std::vector<DrawCall> some;
    // The caption must match exactly and in full. Two labels with the same caption in one window
    // would be counted together, so the captions a test looks up have to differ within that
    // window.
    for (const DrawCall& c : Only(calls, DrawKind::DrawText))
        if (c.text == text && !(c.flags & kDtCalcRect)) some.push_back(c);
    return some;
}

// The rectangle is in the parent's coordinates, with right and bottom exclusive: Image1, 40 by 30
// at (10, 10), gives (10,10)-(50,40). Labels and images are drawn during their parent's paint, so
// this compares directly with the rectangles and clips recorded there.
Rect Bounds(const vcl::TControl* c) {
    return Rect{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
}

// Tests compare the flags for equality, so one flag more or less on a drawn label fails them.
constexpr uint32_t kLabelFormat = kDtLeft | kDtExpandTabs | kDtNoClip;

class PaintRecords : public ::testing::Test {
protected:
    void SetUp() override {
        vcl::RegisterControlClasses();
        // The handler notes how many contexts were open when the error arrived as well as the
        // message. That count is how a test tells an error reported inside a paint cycle from one
        // reported after it.
        application_.OnException = [this](const std::exception& e) {
            errors_.push_back(e.what());
            dcsOpenAtError_ = drawing_.OpenDCs();
        };
        form_ = std::make_unique<TPaintForm>();
        form_->Show();
    }
    // Every test leaves nothing open or leaked; what Windows would refuse
    // fails the test as the simulator reports it.
    void TearDown() override {
        // Both counts are taken while the form still exists. A control that kept a font or a
        // context until its destruction would therefore fail here, even if it freed it later.
        EXPECT_EQ(drawing_.OpenDCs(), 0u);
        EXPECT_EQ(drawing_.LiveFonts(), 0u);
        form_.reset();
    }

    // The record is emptied first, so what comes back belongs to this one paint. UpdateWindow
    // paints at once rather than when messages are next handled. CallsOn narrows the record to the
    // window given: painting the form does not return what its panels drew. With erase false the
    // window is painted without its ground being erased.
    std::vector<DrawCall> Paint(vcl::TWinControl* c, bool erase = true) {
        painted_.ClearCalls();
        windows_.InvalidateRect(c->Handle(), erase);
        windows_.UpdateWindow(c->Handle());
        return painted_.CallsOn(c->Handle());
    }
    void Load(vcl::TImage* image, const std::string& name, const std::string& bytes) {
        host_->WriteFile(dir_ + "\\" + name, bytes);
        image->Picture().LoadFromFile(dir_ + "\\" + name, host_->files());
    }

    // Members are built in this order and destroyed in reverse, and most of those below take
    // something from the host, so it has to stay first. The form comes last, and TearDown has
    // already released it by then.
    std::unique_ptr<TestHost> host_ = TestHost::Make();
    sim::SimWindowManager& windows_ = host_->machine()->windowManager();
    hands::SimHands hands_{*host_->machine()};
    const hands::SimWindowReadBack& readBack_ = hands_.windowReadBack();
    sim::SimDrawing& drawing_ = host_->machine()->drawing();
    hands::DrawingRecord& painted_ = hands_.records().drawing();
    std::string dir_ = host_->NewFolder("paint");
    vcl::TApplication application_{host_->platform()};
    std::vector<std::string> errors_;
    // The start value is one that a test expecting 0 cannot mistake for a result: if the handler
    // never runs, the comparison fails.
    size_t dcsOpenAtError_ = 99;
    std::unique_ptr<TPaintForm> form_;
};

TEST_F(PaintRecords, OurWindowsEraseInTheirColourThenPanelsDrawTheirBevel) {
    const ColorRef face = drawing_.GetSysColor(kColorBtnFace);
    const struct {
        const char* what;
        vcl::TWinControl* window;
        Rect client;
        ColorRef ground;
        // The edges are listed outermost first, each one pixel further in on all four sides.
        // Panel2 is 140 by 60 with a BevelWidth of 2, hence (0,0)-(140,60) and then
        // (1,1)-(139,59); the form has none.
        std::vector<Rect> edges;
    } cases[] = {
        {"the form", form_.get(), {0, 0, 320, 240}, face, {}},
        {"a panel in its parent's colour", form_->Panel("Panel1"), {0, 0, 140, 150}, face, {{0, 0, 140, 150}}},
        {"a panel of its own colour, two pixels of bevel",
         form_->Panel("Panel2"),
         {0, 0, 140, 60},
         Rgb(255, 255, 255),
         {{0, 0, 140, 60}, {1, 1, 139, 59}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DrawCall> calls = Paint(c.window);
        // The smallest possible paint is BeginPaint, the ground and EndPaint. The check has to
        // stop the test here, since the lines below index into the list.
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(calls.front().kind, DrawKind::BeginPaint);
        EXPECT_EQ(calls.back().kind, DrawKind::EndPaint);
        ASSERT_EQ(calls[1].kind, DrawKind::FillRect) << "the ground first";
        EXPECT_EQ(calls[1].rect, c.client);
        EXPECT_EQ(calls[1].color, c.ground);
        const std::vector<DrawCall> edges = Only(calls, DrawKind::DrawEdge);
        ASSERT_EQ(edges.size(), c.edges.size());
        for (size_t i = 0; i < edges.size(); ++i) {
            EXPECT_EQ(edges[i].rect, c.edges[i]);
            // This edge style is one pixel wide, which is why a bevel of two pixels shows up as
            // two calls and not as one thicker edge.
            EXPECT_EQ(edges[i].edge, kBdrRaisedInner);
            EXPECT_EQ(edges[i].flags, kBfRect);
        }
        // Without the ground to erase, only the painting.
        for (const DrawCall& f : Only(Paint(c.window, false), DrawKind::FillRect)) EXPECT_FALSE(f.rect == c.client);
    }
}

// Plain, Coloured, NoColour and Label1 name no font of their own and are expected to show the
// form's, Label1 through its panel. Styled replaces every attribute. Coloured has its own white
// ground; NoColour, with clNone, must draw like a label in its parent's colour: no fill and a
// transparent background.
TEST_F(PaintRecords, ALabelDrawsItsCaptionInItsFontAndColours) {
    const ColorRef windowText = drawing_.GetSysColor(kColorWindowText);
    const struct {
        const char* label;
        // A label has no window of its own, so its calls are found in the record of the window
        // that holds it: the panel for Label1, the form for the others.
        vcl::TWinControl* paintedBy;
        const char* face;
        int height, weight;
        bool italic, underline;
        ColorRef text;
        bool ownGround;  // white
    } cases[] = {
        {"Plain", form_.get(), "MS Sans Serif", -11, 400, false, false, windowText, false},
        {"Styled", form_.get(), "Arial", -13, 700, true, true, Rgb(0, 0, 255), false},
        {"Coloured", form_.get(), "MS Sans Serif", -11, 400, false, false, windowText, true},
        {"NoColour", form_.get(), "MS Sans Serif", -11, 400, false, false, windowText, false},
        {"Label1", form_->Panel("Panel1"), "MS Sans Serif", -11, 400, false, false, windowText, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        vcl::TLabel* label = form_->Label(c.label);
        const std::vector<DrawCall> calls = Paint(c.paintedBy);
        const std::vector<DrawCall> texts = TextsDrawn(calls, label->Caption());
        ASSERT_EQ(texts.size(), 1u);
        const DrawCall& t = texts[0];
        EXPECT_EQ(t.rect, Bounds(label));
        EXPECT_EQ(t.flags, kLabelFormat);
        // The text is drawn with the flag that turns off DrawText's own clipping, so the context's
        // clip is what keeps a caption inside its label.
        EXPECT_EQ(t.state.clip, Bounds(label));
        EXPECT_EQ(t.state.fontDesc.face, c.face);
        EXPECT_EQ(t.state.fontDesc.height, c.height);
        EXPECT_EQ(t.state.fontDesc.weight, c.weight);
        EXPECT_EQ(t.state.fontDesc.italic, c.italic);
        EXPECT_EQ(t.state.fontDesc.underline, c.underline);
        // This is DEFAULT_CHARSET, which the design gives to both the form's font and Styled's.
        EXPECT_EQ(t.state.fontDesc.charset, 1);
        EXPECT_EQ(t.state.textColor, c.text);
        EXPECT_EQ(t.state.bkMode, c.ownGround ? kOpaque : kTransparent);
        // A fill counts only if it is white and covers exactly the label's bounds, so the erasing
        // of the window's own ground is not taken for the label's.
        bool filled = false;
        for (const DrawCall& f : Only(calls, DrawKind::FillRect))
            filled |= f.rect == Bounds(label) && f.color == Rgb(255, 255, 255);
        EXPECT_EQ(filled, c.ownGround);
        // In transparent mode the background colour has no effect on the text, so it is checked
        // only for the label that draws opaquely.
        if (c.ownGround) {
            EXPECT_EQ(t.state.bkColor, Rgb(255, 255, 255));
        }
    }
}

TEST_F(PaintRecords, ADisabledLabelLooksEngraved) {
    vcl::TLabel* label = form_->Label("Disabled");
    const std::vector<DrawCall> texts = TextsDrawn(Paint(form_.get()), "Inactif");
    ASSERT_EQ(texts.size(), 2u);
    const Rect b = Bounds(label);
    // The light copy goes first, one pixel to the right and down: for this label at (8, 100) it
    // starts at (9, 101). The dark text then goes over it at the label's own place. In the other
    // order the highlight would cover the dark letters.
    EXPECT_EQ(texts[0].rect, (Rect{b.left + 1, b.top + 1, b.right + 1, b.bottom + 1}));
    EXPECT_EQ(texts[0].state.textColor, drawing_.GetSysColor(kColorBtnHighlight));
    EXPECT_EQ(texts[1].rect, b);
    EXPECT_EQ(texts[1].state.textColor, drawing_.GetSysColor(kColorBtnShadow));
    // An opaque background on this second text would wipe out most of the light copy beneath it.
    EXPECT_EQ(texts[1].state.bkMode, kTransparent);
}

TEST_F(PaintRecords, ChildrenWithoutAWindowAreDrawnInTheirOrderEachInsideItsBounds) {
    Load(form_->Image("Image1"), "a.bmp", TestPicture("picture-24.bmp"));
    Load(form_->Image("Image2"), "b.bmp", TestPicture("picture-8.bmp"));
    const std::vector<DrawCall> calls = Paint(form_->Panel("Panel1"));
    std::vector<std::pair<DrawKind, Rect>> drawn;
    for (const DrawCall& c : calls) {
        // For a picture the clip is noted instead of the destination. Image1 is not stretched, so
        // its 64 by 48 picture has a destination larger than its 40 by 30 control, and the clip is
        // what shows that it stays inside.
        if (c.kind == DrawKind::IntersectClipRect || c.kind == DrawKind::StretchDIBits ||
            c.kind == DrawKind::DrawText || c.kind == DrawKind::DrawEdge)
            drawn.emplace_back(c.kind, c.kind == DrawKind::StretchDIBits ? c.state.clip : c.rect);
    }
    const Rect image1 = Bounds(form_->Image("Image1")), image2 = Bounds(form_->Image("Image2")),
               label1 = Bounds(form_->Label("Label1"));
    const std::vector<std::pair<DrawKind, Rect>> expected = {
        {DrawKind::DrawEdge, {0, 0, 140, 150}},                                     // the panel first
        {DrawKind::IntersectClipRect, image1},  {DrawKind::StretchDIBits, image1},  // then each child,
        {DrawKind::IntersectClipRect, image2},  {DrawKind::StretchDIBits, image2},  // inside its bounds,
        {DrawKind::IntersectClipRect, label1},  {DrawKind::DrawText, label1},       // the hidden one not at all
    };
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].first, expected[i].first);
        EXPECT_EQ(drawn[i].second, expected[i].second);
    }
    // One save and one restore for each visible child: two images and a label. A child that left
    // out its restore would pass its clip on to the next one, which could then only shrink it
    // further.
    EXPECT_EQ(Only(calls, DrawKind::SaveDC).size(), 3u);
    EXPECT_EQ(Only(calls, DrawKind::RestoreDC).size(), 3u);
    EXPECT_EQ(calls.back().state.clip, (Rect{0, 0, 140, 150})) << "each child's clip undone";
}

TEST_F(PaintRecords, APictureIsStretchedOverItsControlOrDrawnAtItsOwnSize) {
    auto* image1 = form_->Image("Image1");  // 40 x 30 at (10, 10), not stretched
    auto* image2 = form_->Image("Image2");  // 70 x 50 at (60, 10), stretched
    const struct {
        const char* what;
        vcl::TImage* image;
        std::string picture;
        // Where the picture would go before clipping. Stretched, it is the control's rectangle: 60
        // + 70 = 130 and 10 + 50 = 60. Otherwise it is the control's corner plus the picture's
        // size: 10 + 64 = 74 and 10 + 48 = 58 for the large one, 18 and 16 for the one of 8 by 6.
        Rect dest;
    } cases[] = {
        {"stretched, proportions lost", image2, TestPicture("picture-24.bmp"), {60, 10, 130, 60}},
        {"larger than its control, cut at its bounds", image1, TestPicture("picture-24.bmp"), {10, 10, 74, 58}},
        {"smaller than its control",
         image1,
         Picture24(8, 6, [](int, int) { return RgbHex(Rgb(1, 2, 3)); }),
         {10, 10, 18, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.image, "p.bmp", c.picture);
        const std::vector<DrawCall> pictures = Only(Paint(form_->Panel("Panel1")), DrawKind::StretchDIBits);
        // The clip identifies the control, since the destination is the very thing under test and
        // differs from the control's bounds in two of the cases.
        auto it = std::find_if(pictures.begin(), pictures.end(),
                               [&](const DrawCall& p) { return p.state.clip == Bounds(c.image); });
        ASSERT_NE(it, pictures.end());
        EXPECT_EQ(it->rect, c.dest);
        // The pixels handed over keep the picture's own size in each case; any stretching is left
        // to the GDI call.
        EXPECT_EQ(it->pixels.width, c.image->Picture().Graphic()->Width());
        EXPECT_EQ(it->pixels.height, c.image->Picture().Graphic()->Height());
        // The picture is removed so that the next case starts with both images empty.
        c.image->Picture().Clear();
    }
}

// Image1 is transparent and lies on Panel1, in the form's colour; moved onto
// Panel2 it shows white.
TEST_F(PaintRecords, ATransparentPictureShowsItsParentWhereItHasItsBottomLeftColour) {
    const ColorRef key = Rgb(0, 255, 0);
    auto* image = form_->Image("Image1");
    const struct {
        const char* what;
        std::string picture;
        vcl::TPanel* parent;
        ColorRef ground;
    } cases[] = {
        {"24 bits",
         Picture24(8, 6, [&](int x, int y) { return RgbHex((x + y) % 3 == 0 ? key : Rgb(200, 10, x * 30)); }),
         form_->Panel("Panel1"), drawing_.GetSysColor(kColorBtnFace)},
        {"24 bits on another ground",
         Picture24(8, 6, [&](int x, int y) { return RgbHex(x == y || y == 5 ? key : Rgb(9, 9, 9)); }),
         form_->Panel("Panel2"), Rgb(255, 255, 255)},
        {"8 bits", TestPicture("colour.8.bmp"), form_->Panel("Panel1"), drawing_.GetSysColor(kColorBtnFace)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        image->SetParent(c.parent);
        Load(image, "t.bmp", c.picture);
        const std::vector<DrawCall> pictures = Only(Paint(c.parent), DrawKind::StretchDIBits);
        // Image2 and Image3 have no picture in this test, so the one call has to be the image that
        // was moved.
        ASSERT_EQ(pictures.size(), 1u);
        const DibPixels& drawn = pictures[0].pixels;
        const DibPixels& own = *image->Picture().Graphic()->Pixels(0, 0);
        // The colour is read from the picture's corner and not taken from the key. In the first
        // case (0 + 5) % 3 is 2, so the corner is Rgb(200, 10, 0), found in column 0 at rows 1, 2,
        // 4 and 5: 4 pixels replaced, 44 kept, the green ones among them. In the second the whole
        // bottom row is green, with five more pixels on the diagonal: 13 replaced, 35 kept.
        const ColorRef transparent = DibColorAt(own, 0, own.height - 1);
        int shown = 0, replaced = 0;
        for (int y = 0; y < own.height; ++y) {
            for (int x = 0; x < own.width; ++x) {
                const ColorRef original = DibColorAt(own, x, y);
                const bool isKey = original == transparent;
                EXPECT_EQ(DibColorAt(drawn, x, y), isKey ? c.ground : original) << x << "," << y;
                (isKey ? replaced : shown)++;
            }
        }
        // More than one, so that replacing the corner pixel alone does not pass; and at least one
        // pixel must keep its colour, or the comparison would prove nothing about the others.
        EXPECT_GT(replaced, 1);
        EXPECT_GT(shown, 0);
        EXPECT_EQ(DibColorAt(*image->Picture().Graphic()->Pixels(0, 0), 0, own.height - 1), transparent)
            << "the picture itself is left as it is";
    }
}

TEST_F(PaintRecords, ANewPictureOnScreenIsRepaintedAndAutoSizeFollowsIt) {
    auto* panel = form_->Panel("Panel2");
    auto* image = form_->Image("Image3");  // AutoSize, 10 x 10 at (5, 5)
    // This paint leaves the panel valid, so that if it is invalid later the new picture is the
    // cause.
    Paint(panel);
    ASSERT_FALSE(readBack_.Find(panel->Handle())->invalid);
    const struct {
        const char* file;
        std::string picture;
        int width, height;  // of the control afterwards
    } cases[] = {
        {"new.bmp", Picture24(8, 6, [](int, int) { return RgbHex(Rgb(1, 2, 3)); }), 8, 6},
        {"new.jpg", TestPicture("colour.jpg"), 64, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Load(image, c.file, c.picture);
        EXPECT_EQ(image->Width(), c.width);
        EXPECT_EQ(image->Height(), c.height);
        EXPECT_EQ(image->Left(), 5);
        const sim::SimWindow* window = readBack_.Find(panel->Handle());
        // The background has to be erased too: when a picture is followed by a smaller or
        // transparent one, the old pixels would otherwise stay visible around or through it.
        EXPECT_TRUE(window->invalid && window->eraseBackground);
        // The fixture's Paint is avoided here because it invalidates the window itself, and would
        // draw the picture even if loading it had not asked for a repaint.
        painted_.ClearCalls();
        windows_.UpdateWindow(panel->Handle());
        const std::vector<DrawCall> pictures = Only(painted_.CallsOn(panel->Handle()), DrawKind::StretchDIBits);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].rect, (Rect{5, 5, 5 + c.width, 5 + c.height}));
    }
    image->Picture().Clear();
    EXPECT_TRUE(readBack_.Find(panel->Handle())->invalid);
    EXPECT_TRUE(Only(Paint(panel), DrawKind::StretchDIBits).empty());
    EXPECT_EQ(image->Width(), 64) << "an empty picture leaves the size as it was";
}

// The box comes once the paint cycle is over, and the rest is drawn anyway.
TEST_F(PaintRecords, ABrokenPictureIsReportedAfterThePaintCycle) {
    // Loading an empty file must not fail by itself; the error is expected when the picture is
    // first drawn, which is what the paint below does.
    Load(form_->Image("Image2"), "bad.jpg", "");
    const std::vector<DrawCall> calls = Paint(form_->Panel("Panel1"));
    ASSERT_EQ(errors_.size(), 1u);
    // No context is open when the handler runs, so the paint cycle has already ended. A message
    // box shown from inside the cycle could start further painting before this one was finished.
    EXPECT_EQ(dcsOpenAtError_, 0u);
    EXPECT_EQ(TextsDrawn(calls, "Affichage:").size(), 1u) << "the label after it";
    EXPECT_EQ(calls.back().kind, DrawKind::EndPaint);
}

TEST_F(PaintRecords, TheAboutBoxIsDarkUnderItsWhiteLineAndBlueLink) {
    // The box is a local, so it is gone before TearDown counts the contexts and fonts.
    shell::TForm3 box(&application_);
    box.Show();
    const std::vector<DrawCall> calls = Paint(&box);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[1].kind, DrawKind::FillRect);
    EXPECT_EQ(calls[1].color, Rgb(64, 64, 64));
    const struct {
        vcl::TLabel* label;
        ColorRef text;
        int fontHeight, weight;
        // Characters times the width of one, and the height of one line: 5 and 13 pixels at font
        // height -11, 6 and 16 at -13. The metric test that follows fixes the same numbers, so a
        // change to the metric has to be made in both places.
        int width, height;  // measured with the simulated metric
    } cases[] = {
        {box.Label1, Rgb(255, 255, 255), -11, 400, 34 * 5, 13},
        {box.Label2, Rgb(0, 0, 255), -13, 700, 24 * 6, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label->Name());
        const std::vector<DrawCall> texts = TextsDrawn(calls, c.label->Caption());
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].state.textColor, c.text);
        EXPECT_EQ(texts[0].state.bkMode, kTransparent);
        EXPECT_EQ(texts[0].state.fontDesc.height, c.fontHeight);
        EXPECT_EQ(texts[0].state.fontDesc.weight, c.weight);
        EXPECT_EQ(c.label->Width(), c.width);
        EXPECT_EQ(c.label->Height(), c.height);
    }
}

TEST_F(PaintRecords, TheSimulatedGdiMeasuresTextWithAFixedMetric) {
    const WindowHandle hwnd = form_->Handle();
    const DeviceContext dc = drawing_.GetDC(hwnd);
    const struct {
        const char* text;
        int fontHeight;
        uint32_t format;
        int width, height;
    } cases[] = {
        {"abc", -11, 0, 15, 13},
        {"abc", -13, 0, 18, 16},
        {"abc", 16, 0, 18, 16},  // a cell height, leading included
        {"a&bc", -11, 0, 15, 13},
        {"a&&b", -11, 0, 15, 13},
        {"a&b", -11, kDtNoPrefix, 15, 13},
        {"a\tb", -11, kDtExpandTabs, 45, 13},
        {"ab\r\ncde\nf", -11, 0, 15, 39},
        {"ab\r\ncd", -11, kDtSingleLine, 30, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FontDesc desc;
        desc.height = c.fontHeight;
        const FontHandle font = drawing_.CreateFont(desc);
        const FontHandle previous = drawing_.SelectFont(dc, font);
        // The rectangle starts empty and away from the origin, which shows that measuring keeps
        // the top left corner and moves only the right and bottom. The call returns the height,
        // not the bottom coordinate.
        Rect r{3, 4, 3, 4};
        EXPECT_EQ(drawing_.DrawText(dc, c.text, r, c.format | kDtCalcRect), c.height);
        EXPECT_EQ(r, (Rect{3, 4, 3 + c.width, 4 + c.height}));
        // The earlier font goes back in first, because deleting a font that is still selected is
        // itself reported as misuse.
        drawing_.SelectFont(dc, previous);
        drawing_.DeleteFont(font);
    }
    drawing_.ReleaseDC(hwnd, dc);
}

TEST_F(PaintRecords, TheSimulatedGdiReportsWhatWindowsWouldRefuseOrLeak) {
    const WindowHandle hwnd = form_->Handle();
    const struct {
        const char* what;
        std::function<void()> misuse;
    } cases[] = {
        {"EndPaint without BeginPaint", [&] { drawing_.EndPaint(hwnd); }},
        {"a context used once released",
         [&] {
             const DeviceContext dc = drawing_.GetDC(hwnd);
             drawing_.ReleaseDC(hwnd, dc);
             drawing_.FillRect(dc, Rect{0, 0, 1, 1}, 0);
         }},
        {"a font deleted while selected",
         [&] {
             const DeviceContext dc = drawing_.GetDC(hwnd);
             const FontHandle font = drawing_.CreateFont(FontDesc{});
             const FontHandle previous = drawing_.SelectFont(dc, font);
             // This is the one step that may be reported. Putting the earlier font back and
             // releasing the context are in order, and TearDown still expects no live font
             // afterwards.
             drawing_.DeleteFont(font);
             drawing_.SelectFont(dc, previous);
             drawing_.ReleaseDC(hwnd, dc);
         }},
        {"a paint cycle's context released as GetDC's",
         [&] {
             Rect area;
             const DeviceContext dc = drawing_.BeginPaint(hwnd, area);
             // The refused release must leave the paint cycle open. If it closed it, the EndPaint
             // that follows would have no BeginPaint to match and would add a second report.
             drawing_.ReleaseDC(hwnd, dc);
             drawing_.EndPaint(hwnd);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // It has to exist before the misuse runs, to collect the report that would otherwise fail
        // the test. A fresh one for each case keeps the counts apart.
        sim::ExpectedMisuses reported;
        c.misuse();
        EXPECT_EQ(reported.Seen().size(), 1u);
    }
}

}  // namespace
