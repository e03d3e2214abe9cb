#include "vcl/graphics.h"

#include <gtest/gtest.h>

#include "tests/support/test_host.h"
#include "vcl/exceptions.h"

namespace {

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
        try {
            picture_.LoadFromFile(Put(c.name, c.bytes), host_->files());
            FAIL() << "loaded";
        } catch (const vcl::EInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        ASSERT_NE(picture_.Graphic(), nullptr);
        EXPECT_STREQ(picture_.Graphic()->ClassName(), "TBitmap");
    }
}

TEST_F(Picture, TheMonitorPictureComesFromTheProgramsResources) {
    picture_.LoadBitmapResource("MONITOR", host_->platform().resources);
    ASSERT_NE(picture_.Graphic(), nullptr);
    EXPECT_EQ(picture_.Graphic()->Width(), 201);
    EXPECT_EQ(picture_.Graphic()->Height(), 169);
    try {
        picture_.LoadBitmapResource("ABSENT", host_->platform().resources);
        FAIL() << "loaded";
    } catch (const vcl::EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Ressource ABSENT introuvable");
    }
    EXPECT_EQ(picture_.Graphic()->Width(), 201) << "the picture keeps what it held";
}

TEST_F(Picture, AFileThatCantBeOpenedIsNoInvalidPicture) {
    const std::string gone = dir_ + "\\gone.jpg";
    try {
        picture_.LoadFromFile(gone, host_->files());
        FAIL() << "loaded";
    } catch (const vcl::EInvalidGraphic&) {
        FAIL() << "taken for a bad picture";
    } catch (const vcl::EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Impossible d'ouvrir le fichier " + gone);
    }
    // A folder named like a picture can't be opened either.
    host_->NewFolder("pictures\\holiday.jpg");
    EXPECT_THROW(picture_.LoadFromFile(dir_ + "\\holiday.jpg", host_->files()), vcl::EFOpenError);
    EXPECT_EQ(picture_.Graphic(), nullptr);
}

}  // namespace
