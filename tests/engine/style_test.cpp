// The display style in the desktop's registry settings: the staging path and the style
// written and nothing else, and a missing key left missing.
#include "engine/style.h"

#include <gtest/gtest.h>

#include "base/registry.h"
#include "engine/apply.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::TestHost;

// Each test gets its own host, applies a style against that host's files and registry, then reads
// the values back through a newly opened key, so the checks rest on what was stored.
class Style : public ::testing::Test {
protected:
    void MakeDesktopKey() {
        base::TRegistry reg(host_->registry());
        ASSERT_TRUE(reg.OpenKey("\\Control Panel\\Desktop", true));
        // These two values are seeded so that a test can see them come through each Apply
        // unchanged.
        reg.WriteString("TileWallpaper", "1");
        reg.WriteString("Pattern", "(None)");
    }

    std::string Read(const std::string& name) {
        base::TRegistry reg(host_->registry());
        // Passing false keeps the read from creating the key, which would hide that it was
        // missing.
        if (!reg.OpenKey("\\Control Panel\\Desktop", false)) return "<no key>";
        return reg.ValueExists(name) ? reg.ReadString(name) : "<none>";
    }

    void Apply(uint8_t kind) { engine::ApplyDisplayStyle(kind, host_->files(), host_->registry()); }

    std::unique_ptr<TestHost> host_ = TestHost::Make();
};

TEST_F(Style, AMissingDesktopKeyIsLeftMissing) {
    Apply(0);
    EXPECT_EQ(Read("Wallpaper"), "<no key>");
}

TEST_F(Style, WritesTheStagingPathAndTheStyleAndNothingElse) {
    MakeDesktopKey();
    const std::string staging = engine::StagingPath(host_->files());
    // The order matters: the cases share one registry, so kinds 3 and 255 find the "1" that kind 1
    // left; straight after kind 2 they would find "2".
    const struct {
        uint8_t kind;
        const char* style;
    } cases[] = {{0, "0"}, {2, "2"}, {1, "1"}, {3, "1"}, {255, "1"}};  // other kinds write no style
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Apply(c.kind);
        EXPECT_EQ(Read("Wallpaper"), staging);
        EXPECT_EQ(Read("WallpaperStyle"), c.style);
        EXPECT_EQ(Read("TileWallpaper"), "1");
        EXPECT_EQ(Read("Pattern"), "(None)");
    }
}

}  // namespace
