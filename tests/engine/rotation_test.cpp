// The generator and the rotation tick: the same draws in every run, random and list
// order, the draw "Image au hasard" takes, and invalid pictures passed over silently.
#include "engine/rotation.h"

#include <gtest/gtest.h>

#include <set>

#include "base/exceptions.h"
#include "engine/apply.h"
#include "engine/random_pick.h"
#include "tests/support/broken_jpegs.h"
#include "tests/support/expect_error.h"
#include "tests/support/test_host.h"
#include "vcl/graphics.h"

namespace {

// Each expected row is what a fresh generator gives, so the numbers are fixed results and not
// samples. Both longer rows come from the same draws, scaled to the count: the picks for 100 are
// 0, 3, 86, 20, 27, 67, 31, 16, and their tens digits are the picks for 10.
TEST(RandomPick, GivesTheSameSequenceInEveryRun) {
    const struct {
        int count;
        std::vector<int> picks;
    } cases[] = {
        {10, {0, 0, 8, 2, 2, 6, 3, 1}},
        {100, {0, 3, 86, 20, 27, 67, 31, 16}},
        {1, {0, 0, 0, 0}},
        {0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        // A new generator for each case, since one carried over would go on from the previous
        // case's seed and give other picks.
        engine::RandomPick random;
        std::vector<int> picks;
        for (size_t i = 0; i < c.picks.size(); ++i) picks.push_back(random.Pick(c.count));
        EXPECT_EQ(picks, c.picks);
    }
    // The seed advances on every draw, even of nothing.
    engine::RandomPick random;
    // A count of 0 leaves nothing to choose, yet it must use up a draw like any other count;
    // otherwise the picks after an empty list would differ.
    random.Pick(0);
    EXPECT_EQ(random.Seed(), 1u);
    random.Pick(0);
    EXPECT_EQ(random.Seed(), 134775814u);
}

TEST(RandomPick, StaysInRangeForLargeCounts) {
    // The count is the largest 32-bit int, where a slip in sign or width while scaling would show
    // as a negative pick or one equal to the count.
    engine::RandomPick random;
    for (int i = 0; i < 10000; ++i) {
        const int pick = random.Pick(2147483647);
        ASSERT_GE(pick, 0);
        ASSERT_LT(pick, 2147483647);
    }
}

// The tick against a list of N pictures, with a preview that refuses the
// paths in `invalid` and an apply that records what reached the desktop.
class Tick : public ::testing::Test {
protected:
    // Clearing also puts the current item back to 0. The generator and the recorded pictures stay
    // as they were, so a test that needs the first draws again must replace random_ itself.
    void Fill(int count) {
        pictures_.Clear();
        for (int i = 0; i < count; ++i) pictures_.Append("C:\\p\\" + std::to_string(i) + ".jpg");
    }

    // Built anew at each call, but it works on the fixture's own list and generator, so the
    // current item and the seed carry on from one tick to the next.
    engine::Rotation rotation() {
        return {pictures_, random_,
                [this](const std::string& path) {
                    // Thrown before the picture is recorded, so previewed_ holds only the previews
                    // that succeeded.
                    if (invalid_.count(path)) throw base::EJPEG(53);
                    previewed_.push_back(Index(path));
                },
                [this](const std::string& path) {
                    if (badAtApply_.count(path)) throw base::EInvalidGraphic("Image bitmap incorrecte");
                    applied_.push_back(Index(path));
                }};
    }

    // Only applied_ is emptied here; previewed_ keeps growing over the whole test. A skipped
    // picture adds nothing, so the result can be shorter than n.
    std::vector<int> Ticks(int n, bool randomMode) {
        applied_.clear();
        for (int i = 0; i < n; ++i) engine::Tick(rotation(), randomMode);
        return applied_;
    }

    // The prefix "C:\p\" is 5 characters and stoi stops at the dot, so "C:\p\12.jpg" gives 12.
    // Fill and Path must keep to this form.
    static int Index(const std::string& path) { return std::stoi(path.substr(5)); }
    std::string Path(int i) const { return "C:\\p\\" + std::to_string(i) + ".jpg"; }

    engine::MemoryPictureList pictures_;
    engine::RandomPick random_;
    // A path in invalid_ fails before anything is previewed; one in badAtApply_ is previewed first
    // and fails on its way to the desktop.
    std::set<std::string> invalid_, badAtApply_;
    std::vector<int> previewed_, applied_;
};

TEST_F(Tick, RandomModeShowsTheDrawnPositions) {
    Fill(10);
    EXPECT_EQ(Ticks(8, true), (std::vector<int>{0, 0, 8, 2, 2, 6, 3, 1}));
    EXPECT_EQ(previewed_, applied_) << "each picture is previewed before it is applied";
    Fill(100);
    // The eight ticks above moved the seed on; without a new generator these would be draws 9 to
    // 16.
    random_ = engine::RandomPick();
    EXPECT_EQ(Ticks(8, true), (std::vector<int>{0, 3, 86, 20, 27, 67, 31, 16}));
}

TEST_F(Tick, TheRandomCommandBetweenTwoTicksShiftsTheSequenceByOneDraw) {
    Fill(10);
    EXPECT_EQ(Ticks(1, true), (std::vector<int>{0}));
    // A position that none of the draws here gives, so a move made by the command would be
    // noticed.
    pictures_.SetCurrent(5);
    engine::ApplyRandomPicture(rotation());  // the 2nd draw: 0
    EXPECT_EQ(applied_, (std::vector<int>{0, 0}));
    EXPECT_EQ(pictures_.Current(), 5) << "the command leaves the current item";
    EXPECT_EQ(previewed_, (std::vector<int>{0})) << "and the preview";
    EXPECT_EQ(Ticks(3, true), (std::vector<int>{8, 2, 2}));
}

// With four pictures the current item goes from 0 to 1, 2, 3 and wraps to 0. The draw made at each
// of these ticks is not used for the position, but it still advances the seed.
TEST_F(Tick, SequentialModeDrawsTooAndStartsAtTheSecondPicture) {
    Fill(4);
    EXPECT_EQ(Ticks(6, false), (std::vector<int>{1, 2, 3, 0, 1, 2}));
    // After six sequential draws, random mode goes on from the 7th: 3 for ten pictures.
    Fill(10);
    EXPECT_EQ(Ticks(1, true), (std::vector<int>{3}));
}

TEST_F(Tick, SequentialModeGoesOnFromWhereTheUserClicked) {
    Fill(5);
    pictures_.SetCurrent(3);
    EXPECT_EQ(Ticks(3, false), (std::vector<int>{4, 0, 1}));
}

TEST_F(Tick, OnePictureShowsAgainAtEveryTick) {
    Fill(1);
    EXPECT_EQ(Ticks(3, false), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Ticks(3, true), (std::vector<int>{0, 0, 0}));
}

// A bad picture moves the current item one further and ends the tick
// without a word; in list order the next tick shows the second picture after it.
TEST_F(Tick, AnInvalidPictureIsSkippedSilently) {
    // In the first case the tick moves from 0 to 1, fails there and steps to 2, so the next ticks
    // show 3 and 4. At the last position the step to 5 is ignored by the list, the current item
    // stays 4, and the next tick wraps to 0.
    const struct {
        const char* what;
        int count;
        int start;
        bool randomMode;
        int bad;
        bool failsAtApply;
        int currentAfter;
        std::vector<int> nextTicks;  // in list order
    } cases[] = {
        {"list order, fails at preview", 5, 0, false, 1, false, 2, {3, 4}},
        {"list order, fails at conversion", 5, 0, false, 1, true, 2, {3, 4}},
        {"last position: the move is refused", 5, 3, false, 4, false, 4, {0, 1}},
        {"random mode", 10, 0, true, 0, false, 1, {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(c.count);
        // List-order ticks draw too, so the generator is renewed to make the random case's first
        // draw 0, the position marked bad.
        random_ = engine::RandomPick();
        invalid_.clear();
        badAtApply_.clear();
        (c.failsAtApply ? badAtApply_ : invalid_).insert(Path(c.bad));
        // Must come after Fill, which resets the current item and supplies the positions that
        // SetCurrent accepts.
        pictures_.SetCurrent(c.start);
        EXPECT_TRUE(Ticks(1, c.randomMode).empty()) << "nothing applied";
        EXPECT_EQ(pictures_.Current(), c.currentAfter);
        EXPECT_EQ(Ticks(2, false), c.nextTicks);
    }
}

TEST_F(Tick, AnEmptyListRaisesTheListIndexErrorAfterDrawing) {
    Fill(0);
    EXPECT_TRUE(testing_support::RaisesError<base::EStringListError>([&] { engine::Tick(rotation(), true); },
                                                                     "Indice de liste hors limites (0)"));
    EXPECT_EQ(random_.Seed(), 1u) << "the seed still advanced";
    EXPECT_THROW(engine::Tick(rotation(), false), base::EStringListError);
    EXPECT_THROW(engine::ApplyRandomPicture(rotation()), base::EStringListError);
    EXPECT_TRUE(applied_.empty());
}

// Unlike an invalid picture, an open error gets no extra step: the current item goes from 0 to 1
// and then to 2, not to 3. The move comes before the preview, so a file that can't be opened does
// not hold the rotation in place.
TEST_F(Tick, OtherErrorsLeaveTheTickWithTheCurrentItemWhereTheMovePutIt) {
    Fill(5);
    engine::Rotation r = rotation();
    r.loadPreview = [](const std::string& path) { throw base::EFOpenError(path); };
    EXPECT_THROW(engine::Tick(r, false), base::EFOpenError);
    EXPECT_EQ(pictures_.Current(), 1);
    EXPECT_THROW(engine::Tick(r, false), base::EFOpenError);
    EXPECT_EQ(pictures_.Current(), 2) << "the next tick goes to the position after it";
}

TEST_F(Tick, TheRandomCommandRecoversFromNothing) {
    Fill(10);
    // The first draw is 0, and that path is bad at both stages. Getting EInvalidGraphic and not
    // EJPEG shows that the command goes straight to the apply, without a preview.
    invalid_.insert(Path(0));
    badAtApply_.insert(Path(0));
    EXPECT_THROW(engine::ApplyRandomPicture(rotation()), base::EInvalidGraphic);
    EXPECT_EQ(pictures_.Current(), 0);
}

}  // namespace

// The tick with the real preview loader and the real apply operation.
namespace {

using testing_support::TestHost;
using testing_support::TestPicture;

using testing_support::BadSecondScan;
using testing_support::TooBigToDecode;

// The preview accepts a JPEG that the conversion then rejects, so the window can show a picture
// that never reaches the desktop.
TEST(TickWithRealPictures, AJpegRejectedAtConversionIsSkippedWithItsPreviewShown) {
    const std::pair<const char*, std::string> rejected[] = {
        {"a scan the decoder rejects", BadSecondScan()},
        {"over the decoder's memory limit", TooBigToDecode()},
    };
    for (const auto& [what, bad] : rejected) {
        SCOPED_TRACE(what);
        auto host = TestHost::Make();
        const std::string dir = host->NewFolder("rotation");
        const std::vector<std::pair<std::string, std::string>> files = {
            {"a.jpg", TestPicture("colour.jpg")},
            {"b.jpg", bad},
            {"c.bmp", TestPicture("picture-8.bmp")},
        };
        engine::MemoryPictureList pictures;
        for (const auto& f : files) {
            host->WriteFile(dir + "\\" + f.first, f.second);
            pictures.Append(dir + "\\" + f.first);
        }
        const std::string staging = engine::StagingPath(host->files());
        host->WriteFile(staging, "previous wallpaper");
        engine::RandomPick random;
        vcl::TPicture preview;
        const engine::WallpaperServices services{host->files(), host->desktop(), 32};
        // The callbacks hold references to the locals above, so those must outlive the rotation.
        const engine::Rotation rotation{pictures, random,
                                        [&](const std::string& p) { preview.LoadFromFile(p, host->files()); },
                                        [&](const std::string& p) { engine::ApplyToDesktop(p, services); }};

        engine::Tick(rotation, false);  // position 1: b.jpg
        EXPECT_EQ(host->ReadFile(staging), "previous wallpaper");
        ASSERT_NE(preview.Graphic(), nullptr);
        EXPECT_EQ(preview.Graphic()->Bytes(), files[1].second) << "the preview holds the skipped picture";
        EXPECT_EQ(pictures.Current(), 2);

        // The skip of b.jpg left the current item on c.bmp without showing it, and this tick moves
        // on before it loads, from 2 around to 0.
        engine::Tick(rotation, false);  // c.bmp was the last: around to a.jpg
        EXPECT_EQ(pictures.Current(), 0);
        EXPECT_EQ(preview.Graphic()->Bytes(), files[0].second);
        EXPECT_EQ(host->DesktopWallpaper(), staging);
        // The source is a JPEG, so a file starting with "BM" shows it was converted and not
        // copied.
        EXPECT_EQ(host->ReadFile(staging)->substr(0, 2), "BM");

        // From 0 to b.jpg at 1, which fails and steps to 2; the tick after it wraps to 0, so c.bmp
        // is passed over in every round.
        engine::Tick(rotation, false);  // b.jpg again, skipped again
        engine::Tick(rotation, false);  // then a.jpg: the second after b
        EXPECT_EQ(pictures.Current(), 0);
    }
}

}  // namespace
