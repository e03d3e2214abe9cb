// The tray component's text helpers and its order text.
#include <gtest/gtest.h>

#include "tray/PiconeBarreTache.h"

namespace {

using tray::ApresSeparateur;
using tray::CompteSeparateurs;
using tray::ExtraitChamp;

// ExtraitChamp counts fields from 0 and gives an empty text both for an empty field and for a
// number past the last, so "1,,3" at 1 and "0,2,1" at 3 look alike. ApresSeparateur cuts at the
// first separator and gives nothing without one.
TEST(TrayText, FieldsSeparatorsAndWhatFollows) {
    const struct {
        const char* s;
        int n;
        const char* field;
    } fields[] = {
        {"0,2,1", 0, "0"}, {"0,2,1", 1, "2"}, {"0,2,1", 2, "1"}, {"0,2,1", 3, ""}, {"1,,3", 1, ""}, {"1,,3", 2, "3"},
        {",5", 0, ""},     {",5", 1, "5"},    {"5,", 1, ""},     {"7", 0, "7"},    {"7", 4, ""},    {"", 0, ""},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(std::string(f.s) + " #" + std::to_string(f.n));
        EXPECT_EQ(ExtraitChamp(",", f.s, f.n), f.field);
    }
    EXPECT_EQ(ApresSeparateur(",", "a,b,c"), "b,c");
    EXPECT_EQ(ApresSeparateur(",", "abc"), "");
    EXPECT_EQ(ApresSeparateur("--", "a--b"), "b");
    EXPECT_EQ(CompteSeparateurs(",", "1,,3"), 2);
    EXPECT_EQ(CompteSeparateurs(",", ""), 0);
    // The search goes on after each find: pairs at 0 and 2, then a single letter.
    EXPECT_EQ(CompteSeparateurs("aa", "aaaaa"), 2) << "occurrences don't overlap";
}

}  // namespace
