// Pictures downloaded from anywhere, whose names the ANSI calls can't carry:
// the scan lists each by a name that opens it, and never by a look-alike that
// would name another file; the apply takes them as any other picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/apply.h"
#include "tests/support/bmp_reader.h"
#include "tests/support/scan_fixture.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::TestPicture;
using testing_support::Widen;
using testing_support::WithoutImageSize;

class PicturesOfAnyName : public testing_support::ScanFixture {
protected:
    void SetUp() override {
        if (host_->files().ToAnsi(L"\u00e9").text != "\xE9") GTEST_SKIP() << "the ANSI code page here isn't Windows-1252";
        dir_ = host_->NewFolder("downloads");
    }

    void Put(const std::wstring& name, const std::string& bytes) { host_->WriteFile(Widen(dir_ + "\\") + name, bytes); }

    // A listed path's bytes, read as the program reads it.
    std::string Contents(const std::string& path) {
        auto file = host_->files().OpenForReading(path);
        if (!file) return "cannot be opened";
        std::string bytes, chunk(4096, '\0');
        uint32_t got = 0;
        while (file->Read(&chunk[0], 4096, got) && got > 0) bytes.append(chunk, 0, got);
        return bytes;
    }

    std::string dir_;
};

TEST_F(PicturesOfAnyName, EachPictureIsListedByAPathThatOpensItAndAppliesIt) {
    struct Picture {
        const wchar_t* name;
        const char* source;
        const char* applied;  // what the staging file then holds, but for biSizeImage
    };
    const Picture pictures[] = {
        {L"\u00e9t\u00e9.jpg", "colour.jpg", "colour.24.bmp"},          // été: Windows-1252 carries it
        {L"\u6771\u4eac.bmp", "picture-24.bmp", "picture-24.bmp"},      // Tokyo in kanji
        {L"\u03a9mega.jpg", "colour-422.jpg", "colour-422.24.bmp"},     // an omega, whose best fit is O
        {L"\u6771\u4eac.jpeg", "grey.jpg", "grey.8.bmp"},               // a short name's extension is .JPE
    };
    std::map<std::string, const Picture*> bySource;
    for (const auto& p : pictures) {
        Put(p.name, TestPicture(p.source));
        bySource[TestPicture(p.source)] = &p;
    }
    Put(L"\u6771\u4eac.txt", "not a picture");
    host_->WriteFile(dir_ + "\\Omega.jpg", TestPicture("colour-444.jpg"));  // the omega's look-alike

    const std::vector<std::string> listed = Run({dir_});
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), dir_ + "\\\xE9t\xE9.jpg"), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), dir_ + "\\Omega.jpg"), 1);
    const engine::WallpaperServices services{host_->files(), host_->desktop(), 32};
    const std::string staging = engine::StagingPath(host_->files());
    size_t found = 0;
    for (const std::string& path : listed) {
        SCOPED_TRACE(path);
        EXPECT_EQ(path.find('?'), std::string::npos);
        auto it = bySource.find(Contents(path));
        if (it == bySource.end()) continue;  // the look-alike's own file
        ++found;
        engine::ApplyToDesktop(path, services);
        EXPECT_TRUE(WithoutImageSize(*host_->ReadFile(staging)) == WithoutImageSize(TestPicture(it->second->applied)))
            << "the staging file holds " << it->second->applied;
    }
    EXPECT_EQ(found, 4u) << "each picture listed once, by a path that opens it";
}

}  // namespace
