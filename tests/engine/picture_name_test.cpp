// Which names are pictures and which are JPEG files, by the extension after the last dot.
#include "engine/picture_name.h"
#include "base/file_utils.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* name;
    const char* extension;
    bool picture;
    bool jpeg;
};

const NameCase kNames[] = {
    {"photo.jpg", ".jpg", true, true},
    {"photo.jpeg", ".jpeg", true, true},
    {"photo.bmp", ".bmp", true, false},
    {"photo.JPG", ".JPG", false, false},
    {"photo.Bmp", ".Bmp", false, false},
    {"photo.JPEG", ".JPEG", false, false},
    {"photo.bmp.txt", ".txt", false, false},
    {"photo.txt.jpg", ".jpg", true, true},
    {".jpg", ".jpg", true, true},
    {"nodot", "", false, false},
    {".", ".", false, false},
    {"..", ".", false, false},
    {"photo.", ".", false, false},
    {"C:\\dir.jpg\\file", "", false, false},  // a dot before the last "\" is no extension
    {"C:\\dir\\a.jpg", ".jpg", true, true},
    {"C:name.jpg:stream", "", false, false},  // nor one before a ":"
    {"C:.bmp", ".bmp", true, false},
    {"photo.jpg ", ".jpg ", false, false},
    {"photo.gif", ".gif", false, false},
};

TEST(PictureName, ExtensionAndKindFollowTheLastDotRule) {
    for (const auto& c : kNames) {
        SCOPED_TRACE(std::string("name \"") + c.name + "\"");
        EXPECT_EQ(base::ExtractFileExt(c.name), c.extension);
        EXPECT_EQ(engine::IsPictureName(c.name), c.picture);
        EXPECT_EQ(engine::IsJpegPath(c.name), c.jpeg);
    }
}

}  // namespace
