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
// is inside, rounded to the nearest: a result as large as the picture is the
// picture itself, and one that divides it evenly averages whole blocks.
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
    void AddRow(const uint8_t* bgr) { AddRows(bgr, 1); }
    // The same row `count` times over, for the price of one row and a few
    // additions per result pixel.
    void AddRows(const uint8_t* bgr, uint64_t count);
    // For pictures most of whose rows are one row, or nearly (a run-length
    // stream's undrawn pixels): that base row is taken once; AddBaseRows adds
    // it, and AddChangedRow a row that differs from it only in pixels
    // [from, to), for the price of those pixels and of the result's width,
    // whatever the picture's.
    void SetBaseRow(const uint8_t* bgr);
    void AddBaseRows(uint64_t count);
    void AddChangedRow(const uint8_t* bgr, uint64_t from, uint64_t to);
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

    void SumAcross(const uint8_t* bgr);
    void SumSpan(const uint8_t* bgr, size_t x);
    // Adds rowSums_, the row's sums, as `count` rows.
    void Accumulate(uint64_t count);
    void AddSums(uint64_t weight);
    void FinishRow();

    const uint64_t width_, height_, toWidth_, toHeight_;
    const RowOrder order_;
    std::unique_ptr<DibPixels> dib_;
    size_t stride_ = 0;
    std::vector<Span> spans_;         // one a result pixel across
    std::vector<uint32_t> rowSums_;   // the row just added, across: toWidth x 3
    std::vector<uint32_t> baseSums_;  // the base row's, the same way
    std::vector<uint64_t> sums_;      // the result's row being made: toWidth x 3
    uint64_t rowsIn_ = 0;
    uint64_t rowsOut_ = 0;
};

}  // namespace pictures
