// The picture list: its current item as the list box's caret rules set it, back to 0
// after a rebuild, and the list-index error for a position outside the list.
#include "engine/lists.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "tests/support/expect_error.h"

namespace {

engine::MemoryPictureList ListOf(int count) {
    engine::MemoryPictureList list;
    for (int i = 0; i < count; ++i) list.Append("C:\\p\\" + std::to_string(i) + ".jpg");
    return list;
}

struct CurrentCase {
    const char* what;
    int count;
    int start;  // current item before the move
    int moveTo;
    int expected;
};

const CurrentCase kMoves[] = {
    {"inside", 5, 0, 3, 3},
    {"last position", 5, 1, 4, 4},
    {"to itself", 5, 2, 2, 2},
    {"one past the end is ignored", 5, 2, 5, 2},
    {"minus one is ignored", 5, 2, -1, 2},
    {"far outside is ignored", 5, 3, 1000, 3},
    {"on an empty list nothing moves", 0, 0, 0, 0},
};

TEST(PictureList, SettingTheCurrentItemFollowsTheCaretRules) {
    for (const auto& c : kMoves) {
        SCOPED_TRACE(c.what);
        auto list = ListOf(c.count);
        list.SetCurrent(c.start);
        list.SetCurrent(c.moveTo);
        EXPECT_EQ(list.Current(), c.expected);
    }
}

TEST(PictureList, ARebuildPutsTheCurrentItemBackAtZero) {
    auto list = ListOf(4);
    list.SetCurrent(3);
    list.Clear();
    EXPECT_EQ(list.Current(), 0);
    EXPECT_EQ(list.Count(), 0);
    list.Append("C:\\a.bmp");
    list.Append("C:\\b.bmp");
    EXPECT_EQ(list.Current(), 0);
}

TEST(PictureList, ReadingOutsideTheListRaisesTheListIndexError) {
    auto list = ListOf(2);
    EXPECT_EQ(list.At(1), "C:\\p\\1.jpg");
    for (int index : {-1, 2, 7}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(testing_support::RaisesError<base::EStringListError>(
            [&] { list.At(index); }, "Indice de liste hors limites (" + std::to_string(index) + ")"));
    }
    // An empty list fails at its current item, 0.
    engine::MemoryPictureList empty;
    EXPECT_THROW(empty.At(empty.Current()), base::EStringListError);
}

}  // namespace
