// A picture reduced as its rows arrive, for drawing it small: memory in
// proportion to the result, whatever the picture's size. No enlarging.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pictures/dib.h"

namespace pictures {

// Takes a width x height picture one row at a time, top first (or bottom
// first, as a bottom-up file stores them), and makes a toWidth x toHeight
// 24-bit bottom-up DIB of it (1 <= toWidth <= width,
// 1 <= toHeight <= height). Each pixel of the result is the average of the
// picture's area under it, pixels cut by its edges counted for the part that
// is inside, rounded to the nearest, exactly at any size an int holds: a
// result as large as the picture is the picture itself, and one that divides
// it evenly averages whole blocks.
struct PixelSize {
    int width = 0;
    int height = 0;
};

// What a width x height picture drawn drawWidth x drawHeight is reduced to:
// on each side the drawn size, or the picture's where that is smaller (a
// draw size below 1 counts as 1).
PixelSize ReducedSize(int width, int height, int drawWidth, int drawHeight);

class AreaReduction {
public:
    // Raises EOutOfResources when the result's pixels can't be held.
    enum class RowOrder { TopFirst, BottomFirst };
    AreaReduction(int width, int height, int toWidth, int toHeight, RowOrder order = RowOrder::TopFirst);

    // The picture's next row: `width` pixels of blue, green, red. Rows past
    // the last are ignored.
    void AddRow(const uint8_t* bgr) {
        PutPixels(0, bgr, width_);
        EndRow();
    }

    // A row may also come in pieces, in any order, each pixel at most once:
    // what no piece gives is the background colour (black unless set before
    // the first row). Each piece costs its own pixels, or, for one colour,
    // the result pixels it falls on, whatever the picture's width. Pixels
    // past the row's end are ignored.
    void SetBackground(const uint8_t* bgr);
    // Pixels [x, x + count) of the row, blue, green, red.
    void PutPixels(uint64_t x, const uint8_t* bgr, uint64_t count);
    // Pixels [x, x + count) of the row, all one colour.
    void FillPixels(uint64_t x, uint64_t count, const uint8_t* bgr);
    // The pixels given since the row began or was last kept or dropped stay
    // in it, or are taken back (the background shows there again).
    void KeepPixels();
    void DropPixels();
    // The row, with every pixel given to it, goes in; the next starts as the
    // background.
    void EndRow();
    // `count` rows of the background alone, for the price of the result's
    // rows they fall on.
    void AddBackgroundRows(uint64_t count);

    // The result, once the `height` rows are in (rows of it not yet reached
    // are black).
    std::unique_ptr<DibPixels> Take() { return std::move(dib_); }

private:
    // What a result pixel takes of a row: `count` whole pixels from `first`,
    // and parts of the pixels either side of them.
    struct Span {
        uint32_t first, count;
        uint32_t before;  // units of pixel first - 1
        uint32_t after;   // units of pixel first + count
    };
    // A sum as large as a result pixel's area times 255, past 64 bits for
    // the largest claims: two halves.
    struct Wide {
        uint64_t low = 0, high = 0;
    };

    // The units of pixels [x, end) under result pixel r.
    uint64_t UnitsUnder(uint64_t r, uint64_t x, uint64_t end) const;
    // The result pixels that pixels [x, end) fall on: [first, last].
    uint64_t FirstUnder(uint64_t x) const { return x * toWidth_ / width_; }
    uint64_t LastUnder(uint64_t end) const { return (end * toWidth_ - 1) / width_; }
    void Touch(uint64_t first, uint64_t last);
    // Adds `sums`, a row's, as `count` rows.
    void Accumulate(const std::vector<int64_t>& sums, uint64_t count);
    void AddSums(const std::vector<int64_t>& sums, uint64_t weight);
    void FinishRow();

    const uint64_t width_, height_, toWidth_, toHeight_;
    const RowOrder order_;
    std::unique_ptr<DibPixels> dib_;
    size_t stride_ = 0;
    uint8_t background_[3] = {0, 0, 0};
    std::vector<Span> spans_;          // one a result pixel across
    std::vector<int64_t> baseSums_;    // a background row across: toWidth x 3
    std::vector<int64_t> rowSums_;     // the row being made, as kept so far
    std::vector<int64_t> givenSums_;   // what the pixels given since differ from the background by
    uint64_t givenFirst_ = 1, givenLast_ = 0;  // the result pixels givenSums_ touches
    std::vector<Wide> sums_;           // the result's row being made: toWidth x 3
    uint64_t rowsIn_ = 0;
    uint64_t rowsOut_ = 0;
};

}  // namespace pictures
