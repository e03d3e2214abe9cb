// Pictures loaded for the preview: the kind by extension, failed loads keeping the old
// picture, hostile BMP headers, files too large to hold, and JPEGs that claim 65500 x 65500.
#include "vcl/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/exceptions.h"
#include "base/file_utils.h"
#include "platform/files.h"
#include "tests/support/bmp_layouts.h"
#include "tests/support/broken_jpegs.h"
#include "tests/support/expect_error.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::BmpParts;
using testing_support::BuildBmp;
using testing_support::TestHost;
using testing_support::TestPicture;

class Picture : public ::testing::Test {
protected:
    std::string Put(const std::string& name, const std::string& bytes) {
        host_->WriteFile(dir_ + "\\" + name, bytes);
        return dir_ + "\\" + name;
    }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
    std::string dir_ = host_->NewFolder("pictures");
    vcl::TPicture picture_;
};

TEST_F(Picture, TheKindFollowsTheExtensionInLowerCase) {
    const struct {
        const char* name;
        std::string bytes;
        const char* kind;
        int width, height;
    } cases[] = {
        {"a.bmp", TestPicture("picture-24.bmp"), "TBitmap", 64, 48},
        {"b.BMP", TestPicture("picture-8.bmp"), "TBitmap", 64, 48},
        {"c.Bmp", TestPicture("picture-1.bmp"), "TBitmap", 64, 48},
        {"d.jpg", TestPicture("colour.jpg"), "TJPEGImage", 64, 48},
        {"e.JPEG", TestPicture("grey.jpg"), "TJPEGImage", 64, 48},
        {"f.jpg", "", "TJPEGImage", 0, 0},  // an empty JPEG fails only when it is drawn
        {"g.jpg", TestPicture("truncated.jpg"), "TJPEGImage", 64, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        picture_.LoadFromFile(Put(c.name, c.bytes), host_->files());
        ASSERT_NE(picture_.Graphic(), nullptr);
        EXPECT_STREQ(picture_.Graphic()->ClassName(), c.kind);
        EXPECT_EQ(picture_.Graphic()->Width(), c.width);
        EXPECT_EQ(picture_.Graphic()->Height(), c.height);
    }
}

// Every failure is an invalid picture (what the rotation skips) but a file
// that can't be opened; either way the picture keeps what it held.
TEST_F(Picture, AFailedLoadKeepsThePreviousPicture) {
    std::string noPixels = TestPicture("picture-24.bmp").substr(0, 1000);
    std::string badDepth = TestPicture("picture-24.bmp");
    badDepth[28] = 7;
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"text.bmp", "not a bitmap at all", "Image bitmap incorrecte"},
        {"jpeg.bmp", TestPicture("colour.jpg"), "Image bitmap incorrecte"},
        {"short.bmp", noPixels, "Image bitmap incorrecte"},
        {"depth.bmp", badDepth, "Image bitmap incorrecte"},
        {"empty.bmp", "", "Image bitmap incorrecte"},
        {"text.jpg", "not a jpeg", "Erreur JPEG #53"},
        {"bitmap.jpeg", TestPicture("picture-24.bmp"), "Erreur JPEG #53"},
        {"a.gif", "GIF89a", "Extension de fichier image inconnue (.gif)"},
        {"a.JPG2", "x", "Extension de fichier image inconnue (.JPG2)"},
        {"noextension", "x", "Extension de fichier image inconnue (.)"},
        {"bad.ico", "not an icon", "Image icône incorrecte"},
    };
    picture_.LoadFromFile(Put("good.bmp", TestPicture("picture-24.bmp")), host_->files());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(testing_support::RaisesError<base::EInvalidGraphic>(
            [&] { picture_.LoadFromFile(Put(c.name, c.bytes), host_->files()); }, c.message));
        ASSERT_NE(picture_.Graphic(), nullptr);
        EXPECT_STREQ(picture_.Graphic()->ClassName(), "TBitmap");
    }
}

TEST_F(Picture, TheMonitorPictureComesFromTheProgramsResources) {
    picture_.LoadBitmapResource("MONITOR", host_->platform().resources);
    ASSERT_NE(picture_.Graphic(), nullptr);
    EXPECT_EQ(picture_.Graphic()->Width(), 201);
    EXPECT_EQ(picture_.Graphic()->Height(), 169);
    EXPECT_TRUE(testing_support::RaisesError<base::EResNotFound>(
        [&] { picture_.LoadBitmapResource("ABSENT", host_->platform().resources); }, "Ressource ABSENT introuvable"));
    EXPECT_EQ(picture_.Graphic()->Width(), 201) << "the picture keeps what it held";
}

TEST_F(Picture, AFileThatCantBeOpenedIsNoInvalidPicture) {
    const std::string gone = dir_ + "\\gone.jpg";
    // Not taken for a bad picture (EInvalidGraphic): the file isn't there.
    EXPECT_TRUE(testing_support::RaisesError<base::EFOpenError>([&] { picture_.LoadFromFile(gone, host_->files()); },
                                                                "Impossible d'ouvrir le fichier " + gone));
    // A folder named like a picture can't be opened either.
    host_->NewFolder("pictures\\holiday.jpg");
    EXPECT_THROW(picture_.LoadFromFile(dir_ + "\\holiday.jpg", host_->files()), base::EFOpenError);
    EXPECT_EQ(picture_.Graphic(), nullptr);
}

// Headers as a hostile file may write them: each is refused at load as an
// invalid bitmap, or loads and draws inside its buffers. Their pixel bytes
// are all 0x5A: an index past any small colour table, a run past any row.
std::string Filler(size_t count) { return std::string(count, '\x5A'); }

// Colour tables 0, 1, 2...: only their length matters here.
std::vector<uint32_t> Ramp(uint32_t entries) {
    std::vector<uint32_t> palette(entries);
    for (uint32_t i = 0; i < entries; ++i) palette[i] = i;
    return palette;
}

TEST_F(Picture, HostileBitmapHeadersAreRefusedOrDrawnInsideTheirBuffers) {
    const struct {
        const char* what;
        BmpParts parts;
        bool loads;
    } rows[] = {
        {"a plain 3 x 2, 24 bits", {.width = 3, .height = 2, .pixels = Filler(24)}, true},
        {"one pixel byte short", {.width = 3, .height = 2, .pixels = Filler(2 * 12 - 1)}, false},
        {"a stride that wraps: 0x7FFFFFFF x 0x40000001, 32 bits, in 54 bytes",
         {.width = 0x7FFFFFFF, .height = 0x40000001, .bitCount = 32},
         false},
        {"a 1-bit row of 0x7FFFFFFF pixels in a few bytes",
         {.width = 0x7FFFFFFF, .height = 1, .bitCount = 1, .pixels = Filler(64)},
         false},
        {"a top-down picture", {.width = 3, .height = -2, .pixels = Filler(24)}, true},
        {"a height of INT_MIN", {.width = 3, .height = INT32_MIN, .pixels = Filler(64)}, false},
        {"a height of zero", {.width = 3, .height = 0}, false},
        {"a negative width", {.width = -3, .height = 2, .pixels = Filler(24)}, false},
        {"zero planes", {.width = 3, .height = 2, .planes = 0, .pixels = Filler(24)}, false},
        {"an unknown depth", {.width = 3, .height = 2, .bitCount = 7, .pixels = Filler(8)}, false},
        {"colours used past the palette's room",
         {.width = 3, .height = 2, .bitCount = 8, .colorsUsed = 100000, .palette = Ramp(2), .pixels = Filler(8)},
         true},
        {"no palette at all for 8 bits", {.width = 3, .height = 2, .bitCount = 8, .pixels = Filler(8)}, true},
        {"a 4-bit picture", {.width = 5, .height = 2, .bitCount = 4, .palette = Ramp(16), .pixels = Filler(8)}, true},
        {"pixels past the end of the file", {.width = 3, .height = 2, .pixelOffset = 5000}, false},
        {"pixels that start inside the headers",
         {.width = 3, .height = 2, .pixels = Filler(24), .pixelOffset = 20},
         true},
        {"run-length data that runs past its row (a run of 0x5A pixels), cut at its end as Windows does",
         {.width = 3, .height = 2, .bitCount = 8, .compression = 1, .palette = Ramp(4), .pixels = Filler(4)},
         true},
        {"16 bits, 5-5-5", {.width = 3, .height = 2, .bitCount = 16, .pixels = Filler(16)}, true},
        {"an unknown compression", {.width = 3, .height = 2, .compression = 9, .pixels = Filler(24)}, false},
        {"the 12-byte core header",
         {.infoSize = 12, .width = 3, .height = 2, .bitCount = 8, .palette = Ramp(256), .pixels = Filler(8)},
         true},
        {"a core header one byte short of its rows",
         {.infoSize = 12, .width = 3, .height = 2, .pixels = Filler(11)},
         false},
        {"an unknown header size", {.infoSize = 41, .width = 3, .height = 2, .pixels = Filler(24)}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        vcl::TPicture picture;
        try {
            picture.LoadFromFile(Put("hostile.bmp", BuildBmp(row.parts)), host_->files());
        } catch (const base::EInvalidGraphic& e) {
            EXPECT_FALSE(row.loads) << "refused: " << e.Message();
            EXPECT_EQ(e.Message(), "Image bitmap incorrecte");
            continue;
        }
        ASSERT_TRUE(row.loads) << "loaded";
        vcl::TGraphic* graphic = picture.Graphic();
        ASSERT_NE(graphic, nullptr);
        // At the preview's size and at its own: a DIB whose bits are as many
        // as its rows need.
        for (const auto& size : {std::pair<int, int>{186, 120}, {graphic->Width(), graphic->Height()}}) {
            const pictures::DibPixels* pixels = graphic->Pixels(size.first, size.second);
            ASSERT_NE(pixels, nullptr);
            EXPECT_EQ(pixels->width, graphic->Width());
            EXPECT_EQ(pixels->height, graphic->Height());
            const size_t stride =
                static_cast<size_t>(formats::DibStride(static_cast<uint64_t>(pixels->width), pixels->bitCount));
            EXPECT_EQ(pixels->bits.size(), stride * static_cast<size_t>(pixels->height));
            EXPECT_LE(pixels->palette.size(), 256u);
        }
    }
}

// A picture file too large to be held in memory is refused before any of
// it is read; on the 32-bit build a size of 4 GiB and more must not be
// taken for its remainder (here 4 GiB + 54 would read as a whole 54-byte BMP).
TEST_F(Picture, AFileTooLargeToHoldIsOutOfResourcesBeforeItIsRead) {
    const std::string bmp = BuildBmp({.pixels = Filler(4)});
    ASSERT_EQ(bmp.size(), 58u);
    const struct {
        const char* name;
        std::string head;
        uint64_t size;
    } files[] = {
        {"two-gib.bmp", bmp, base::kMaxWholeFile + 1},
        {"four-gib.bmp", bmp, (uint64_t{1} << 32) + bmp.size()},
        {"four-gib.jpg", TestPicture("colour.jpg"), (uint64_t{1} << 32) + 1000},
    };
    picture_.LoadFromFile(Put("good.bmp", TestPicture("picture-24.bmp")), host_->files());
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string path = dir_ + "\\" + f.name;
        host_->MakeSparseFile(path, f.head, f.size);
        EXPECT_THROW(picture_.LoadFromFile(path, host_->files()), base::EOutOfResources);
        EXPECT_EQ(picture_.Graphic()->Width(), 64) << "the picture keeps what it held";
    }
}

// A bitmap is read and reduced at load: it keeps the pixels it is drawn
// with and no byte of its file, which is closed (nobody holds it: it can go)
// once the load returns.
TEST_F(Picture, ABitmapKeepsOnlyWhatItDrawsAndLetsGoOfItsFile) {
    picture_.DrawSizeFor = [](int, int) { return pictures::PixelSize{16, 12}; };
    const std::string path = Put("a.bmp", TestPicture("picture-24.bmp"));
    picture_.LoadFromFile(path, host_->files());
    EXPECT_TRUE(host_->files().RemoveUnused(path)) << "the file is still open";
    ASSERT_NE(picture_.Graphic(), nullptr);
    EXPECT_EQ(picture_.Graphic()->Width(), 64);
    EXPECT_TRUE(picture_.Graphic()->Bytes().empty());
    const pictures::DibPixels* pixels = picture_.Graphic()->Pixels(186, 120);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, 16);
    EXPECT_EQ(pixels->height, 12);
}

// A file whose reads fail from a given byte on, as a drive that goes away
// while it is read. Only reading is asked of it.
class FailingFiles : public platform::Files {
public:
    FailingFiles(std::string bytes, size_t failAt) : bytes_(std::move(bytes)), failAt_(failAt) {}
    std::unique_ptr<platform::File> OpenForReading(const std::string&) override {
        return std::make_unique<FailingFile>(*this);
    }
    std::wstring WindowsDirectory() override { return Unasked<std::wstring>(); }
    std::wstring ModuleFileName() override { return Unasked<std::wstring>(); }
    std::unique_ptr<platform::DirectoryListing> FindFirst(const std::string&, platform::FindData&) override {
        return Unasked<std::unique_ptr<platform::DirectoryListing>>();
    }
    std::unique_ptr<platform::File> Create(const std::string&) override {
        return Unasked<std::unique_ptr<platform::File>>();
    }
    std::string MakeTempFile(const std::string&, const std::string&) override { return Unasked<std::string>(); }
    bool MoveReplacing(const std::string&, const std::string&) override { return Unasked<bool>(); }
    bool Remove(const std::string&) override { return Unasked<bool>(); }
    bool RemoveUnused(const std::string&) override { return Unasked<bool>(); }
    platform::AnsiText ToAnsi(const std::wstring&) override { return Unasked<platform::AnsiText>(); }
    std::wstring ShortPathName(const std::wstring&) override { return Unasked<std::wstring>(); }

private:
    template <typename T>
    T Unasked() {
        ADD_FAILURE() << "only reading is asked of the file";
        return T();
    }
    class FailingFile : public platform::File {
    public:
        explicit FailingFile(FailingFiles& files) : files_(files) {}
        bool Size(uint64_t& size) override {
            size = files_.bytes_.size();
            return true;
        }
        bool Read(void* buffer, uint32_t count, uint32_t& got) override {
            got = 0;
            if (at_ + count > files_.failAt_) return false;
            got = static_cast<uint32_t>(std::min<size_t>(count, files_.bytes_.size() - std::min(at_, files_.bytes_.size())));
            std::memcpy(buffer, files_.bytes_.data() + at_, got);
            at_ += got;
            return true;
        }
        bool Seek(uint64_t offset) override {
            at_ = static_cast<size_t>(offset);
            return true;
        }
        bool Write(const void*, uint32_t) override { return files_.Unasked<bool>(); }

    private:
        FailingFiles& files_;
        size_t at_ = 0;
    };

    const std::string bytes_;
    const size_t failAt_;
};

// Read a block at a time, a bitmap whose file fails partway (in its
// headers, its colour table or its pixels) raises what reading the whole
// file raises, and the picture keeps what it held.
TEST(BitmapLoad, AReadThatFailsPartwayIsTheErrorOfReadingTheWholeFile) {
    const std::string file = TestPicture("picture-8.bmp");
    for (size_t failAt : {size_t{20}, size_t{100}, file.size() - 1}) {
        SCOPED_TRACE("failing from byte " + std::to_string(failAt));
        FailingFiles files(file, failAt);
        EXPECT_THROW(base::ReadWholeFile("C:\\a.bmp", files), base::EReadError);
        vcl::TPicture picture;
        FailingFiles sound(TestPicture("layout-rle8.bmp"), SIZE_MAX);
        picture.LoadFromFile("C:\\b.bmp", sound);
        EXPECT_THROW(picture.LoadFromFile("C:\\a.bmp", files), base::EReadError);
        ASSERT_NE(picture.Graphic(), nullptr);
        EXPECT_EQ(picture.Graphic()->Width(), 16) << "the picture keeps what it held";
    }
}

// Where the main window draws its preview.
constexpr int kPreviewWidth = 186, kPreviewHeight = 120;

// 1.5 KB of a small picture whose headers claim 65500 x 65500: libjpeg
// reduces it 8 times, to 8188 x 8188, and the preview keeps 186 x 120 of it.
TEST(JpegPreview, APictureThatClaims65500By65500IsDrawnFromPixelsOfThePreviewsSize) {
    vcl::TJPEGImage jpeg;
    jpeg.LoadFromBytes(TestPicture("colour-claims-65500.jpg"));
    EXPECT_EQ(jpeg.Width(), 65500);
    EXPECT_EQ(jpeg.Height(), 65500);
    const pictures::DibPixels* pixels = jpeg.Pixels(kPreviewWidth, kPreviewHeight);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, kPreviewWidth);
    EXPECT_EQ(pixels->height, kPreviewHeight);
    EXPECT_EQ(pixels->bitCount, 24);
    EXPECT_EQ(pixels->bits.size(), 560u * kPreviewHeight);
    EXPECT_EQ(jpeg.Pixels(kPreviewWidth, kPreviewHeight), pixels) << "a repaint draws the pixels kept";
    EXPECT_EQ(jpeg.DecodeCount(), 1);
}

// Broken in its data, or too large for the decoder's memory (a progressive
// picture keeps all its coefficients, whatever the reduction): the error
// comes at the first drawing, once; after it the picture has nothing to draw,
// at any size, and isn't decoded again.
TEST(JpegPreview, AFileThatFailsToDecodeRaisesTheDecodersErrorOnceThenDrawsNothing) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"an empty file", ""},
        {"a broken second scan", testing_support::BadSecondScan()},
        {"progressive, claiming 20000 x 20000", testing_support::TooBigToDecode()},
        {"progressive, claiming 65500 x 65500", TestPicture("colour-progressive-claims-65500.jpg")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vcl::TJPEGImage jpeg;
        jpeg.LoadFromBytes(c.bytes);
        try {
            jpeg.Pixels(kPreviewWidth, kPreviewHeight);
            ADD_FAILURE() << "drawn";
        } catch (const base::EJPEG& e) {
            EXPECT_EQ(e.Message().rfind("Erreur JPEG #", 0), 0u) << e.Message();
        }
        EXPECT_EQ(jpeg.Pixels(kPreviewWidth, kPreviewHeight), nullptr);
        EXPECT_EQ(jpeg.Pixels(kPreviewWidth * 4, kPreviewHeight * 4), nullptr);
        EXPECT_EQ(jpeg.DecodeCount(), 1);
    }
}

}  // namespace
