// The area average in integers. Along each side, the picture's n pixels and
// the result's m are both laid on one ruler of n x m units: a picture pixel
// is m units long, a result pixel n, so each overlap is a whole number of
// units and no weight is rounded. A picture pixel (m <= n units) falls into
// at most two result pixels. A row's sum for one result pixel is at most
// 255 x width units, under 2^40; a result pixel's whole sum, 255 x width x
// height, passes 64 bits for claims of more than about 2^28 x 2^28 pixels, and
// is kept in two 64-bit halves.
#include "pictures/area_reduction.h"

#include <algorithm>
#include <new>

#include "base/exceptions.h"
#include "pictures/dib.h"

namespace pictures {

namespace {

// Bytes summed by channel, in runs short enough for 32-bit sums (faster, and
// what the compiler vectorises): 255 x 65536 fits.
void SumPixels(const uint8_t* p, uint64_t count, uint64_t (&sum)[3]) {
    while (count > 0) {
        const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(count, 65536));
        uint32_t blue = 0, green = 0, red = 0;
        for (uint32_t i = 0; i < n; ++i, p += 3) {
            blue += p[0];
            green += p[1];
            red += p[2];
        }
        sum[0] += blue;
        sum[1] += green;
        sum[2] += red;
        count -= n;
    }
}

}  // namespace

PixelSize ReducedSize(int width, int height, int drawWidth, int drawHeight) {
    return {std::min(width, std::max(drawWidth, 1)), std::min(height, std::max(drawHeight, 1))};
}

AreaReduction::AreaReduction(int width, int height, int toWidth, int toHeight, RowOrder order)
    : width_(static_cast<uint64_t>(width)), height_(static_cast<uint64_t>(height)),
      toWidth_(static_cast<uint64_t>(toWidth)), toHeight_(static_cast<uint64_t>(toHeight)), order_(order) {
    const uint64_t stride = DibStride(toWidth_, 24);
    if (stride > kMaxDibBytes || toHeight_ > kMaxDibBytes / stride) throw base::EOutOfResources();
    try {
        dib_ = std::make_unique<DibPixels>();
        dib_->width = toWidth;
        dib_->height = toHeight;
        dib_->bitCount = 24;
        dib_->bits.assign(static_cast<size_t>(stride * toHeight_), 0);
        baseSums_.assign(static_cast<size_t>(toWidth_ * 3), 0);
        rowSums_ = baseSums_;
        givenSums_ = baseSums_;
        sums_.resize(static_cast<size_t>(toWidth_ * 3));
        spans_.resize(static_cast<size_t>(toWidth_));
    } catch (const std::bad_alloc&) {
        throw base::EOutOfResources();
    }
    stride_ = static_cast<size_t>(stride);
    // Result pixel x lies on [x * width, (x + 1) * width) of the ruler, picture
    // pixel i on [i * toWidth, (i + 1) * toWidth).
    for (uint64_t x = 0; x < toWidth_; ++x) {
        const uint64_t start = x * width_, end = start + width_;
        const uint64_t first = (start + toWidth_ - 1) / toWidth_, last = end / toWidth_;
        spans_[x] = Span{static_cast<uint32_t>(first), static_cast<uint32_t>(last - first),
                         static_cast<uint32_t>(first * toWidth_ - start), static_cast<uint32_t>(end - last * toWidth_)};
    }
}

// A background row gives each result pixel its colour times the pixel's
// width on the ruler.
void AreaReduction::SetBackground(const uint8_t* bgr) {
    std::copy(bgr, bgr + 3, background_);
    for (size_t i = 0; i < baseSums_.size(); ++i) baseSums_[i] = static_cast<int64_t>(bgr[i % 3] * width_);
    rowSums_ = baseSums_;
}

uint64_t AreaReduction::UnitsUnder(uint64_t r, uint64_t x, uint64_t end) const {
    const uint64_t from = std::max(x * toWidth_, r * width_), to = std::min(end * toWidth_, (r + 1) * width_);
    return to > from ? to - from : 0;
}

void AreaReduction::Touch(uint64_t first, uint64_t last) {
    if (givenFirst_ > givenLast_) {
        givenFirst_ = first;
        givenLast_ = last;
        return;
    }
    givenFirst_ = std::min(givenFirst_, first);
    givenLast_ = std::max(givenLast_, last);
}

// Each result pixel the piece falls on takes its whole pixels inside the
// piece times their length, and the parts of the two at its edges where
// the piece holds them; less what the background gave those units.
void AreaReduction::PutPixels(uint64_t x, const uint8_t* bgr, uint64_t count) {
    if (x >= width_ || count == 0) return;
    const uint64_t end = count < width_ - x ? x + count : width_;
    const uint64_t first = FirstUnder(x), last = LastUnder(end);
    Touch(first, last);
    const bool background = background_[0] || background_[1] || background_[2];
    for (uint64_t r = first; r <= last; ++r) {
        const Span& span = spans_[static_cast<size_t>(r)];
        uint64_t sum[3] = {0, 0, 0};
        const uint64_t wholeFrom = std::max<uint64_t>(span.first, x);
        const uint64_t wholeTo = std::min<uint64_t>(uint64_t{span.first} + span.count, end);
        if (wholeFrom < wholeTo) {
            SumPixels(bgr + 3 * (wholeFrom - x), wholeTo - wholeFrom, sum);
            for (uint64_t& s : sum) s *= toWidth_;
        }
        if (span.before && span.first - 1 >= x && span.first - 1 < end) {
            const uint8_t* p = bgr + 3 * (span.first - 1 - x);
            for (int k = 0; k < 3; ++k) sum[k] += uint64_t{p[k]} * span.before;
        }
        const uint64_t afterPixel = uint64_t{span.first} + span.count;
        if (span.after && afterPixel >= x && afterPixel < end) {
            const uint8_t* p = bgr + 3 * (afterPixel - x);
            for (int k = 0; k < 3; ++k) sum[k] += uint64_t{p[k]} * span.after;
        }
        int64_t* given = givenSums_.data() + 3 * r;
        const uint64_t units = background ? UnitsUnder(r, x, end) : 0;
        for (int k = 0; k < 3; ++k)
            given[k] += static_cast<int64_t>(sum[k]) - static_cast<int64_t>(background_[k] * units);
    }
}

void AreaReduction::FillPixels(uint64_t x, uint64_t count, const uint8_t* bgr) {
    if (x >= width_ || count == 0) return;
    const uint64_t end = count < width_ - x ? x + count : width_;
    const uint64_t first = FirstUnder(x), last = LastUnder(end);
    Touch(first, last);
    for (uint64_t r = first; r <= last; ++r) {
        const auto units = static_cast<int64_t>(UnitsUnder(r, x, end));
        int64_t* given = givenSums_.data() + 3 * r;
        for (int k = 0; k < 3; ++k) given[k] += (int64_t{bgr[k]} - background_[k]) * units;
    }
}

void AreaReduction::KeepPixels() {
    if (givenFirst_ <= givenLast_) {
        for (auto i = static_cast<size_t>(3 * givenFirst_); i < 3 * (givenLast_ + 1); ++i) {
            rowSums_[i] += givenSums_[i];
            givenSums_[i] = 0;
        }
    }
    givenFirst_ = 1;
    givenLast_ = 0;
}

void AreaReduction::DropPixels() {
    if (givenFirst_ <= givenLast_)
        std::fill(givenSums_.begin() + static_cast<ptrdiff_t>(3 * givenFirst_),
                  givenSums_.begin() + static_cast<ptrdiff_t>(3 * (givenLast_ + 1)), 0);
    givenFirst_ = 1;
    givenLast_ = 0;
}

void AreaReduction::EndRow() {
    KeepPixels();
    if (rowsIn_ < height_) Accumulate(rowSums_, 1);
    rowSums_ = baseSums_;
}

void AreaReduction::AddBackgroundRows(uint64_t count) {
    if (count == 0 || rowsIn_ == height_) return;
    Accumulate(baseSums_, count);
}

// The ruler down is laid from the first row given, whichever end of the
// picture that is: the average is the same read either way.
void AreaReduction::Accumulate(const std::vector<int64_t>& sums, uint64_t count) {
    if (count > height_ - rowsIn_) count = height_ - rowsIn_;
    // These rows cover [start, end) of the ruler down; each result row they
    // cross ends at its `edge` and takes its part of them.
    uint64_t start = rowsIn_ * toHeight_;
    const uint64_t end = start + count * toHeight_;
    rowsIn_ += count;
    while (start < end) {
        const uint64_t edge = (rowsOut_ + 1) * height_;
        if (end < edge) {
            AddSums(sums, end - start);
            return;
        }
        AddSums(sums, edge - start);
        FinishRow();
        start = edge;
    }
}

// A row's sums (under 2^40) times a weight (under 2^62): one product when
// both fit 32 bits, as they do for any picture narrower than about 16
// million pixels a whole row at a time, four otherwise.
void AreaReduction::AddSums(const std::vector<int64_t>& sums, uint64_t weight) {
    constexpr uint64_t kLow = 0xFFFFFFFF;
    const uint64_t b0 = weight & kLow, b1 = weight >> 32;
    for (size_t i = 0; i < sums_.size(); ++i) {
        const auto a = static_cast<uint64_t>(sums[i]);
        const uint64_t a0 = a & kLow, a1 = a >> 32;
        uint64_t low, high;
        if ((a1 | b1) == 0) {
            low = a0 * b0;
            high = 0;
        } else {
            const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
            const uint64_t mid = (p00 >> 32) + (p01 & kLow) + (p10 & kLow);
            low = mid << 32 | (p00 & kLow);
            high = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
        }
        Wide& sum = sums_[i];
        sum.low += low;
        sum.high += high + (sum.low < low);
    }
}

// Divided by the result pixel's area, width x height units of the two rulers
// (under 2^62), rounded to the nearest. The quotient is at most 255: a sum
// past 64 bits is divided by subtracting the area's 8 multiples of 2.
void AreaReduction::FinishRow() {
    const uint64_t area = width_ * height_;
    const uint64_t fromBottom = order_ == RowOrder::TopFirst ? toHeight_ - 1 - rowsOut_ : rowsOut_;
    uint8_t* row = dib_->bits.data() + static_cast<size_t>(fromBottom) * stride_;
    for (size_t i = 0; i < sums_.size(); ++i) {
        Wide s = sums_[i];
        const uint64_t half = area / 2;
        s.low += half;
        s.high += s.low < half;
        uint32_t quotient = 0;
        if (s.high == 0) {
            quotient = static_cast<uint32_t>(s.low / area);
        } else {
            for (int k = 7; k >= 0; --k) {
                const Wide step{area << k, k ? area >> (64 - k) : 0};
                if (s.high > step.high || (s.high == step.high && s.low >= step.low)) {
                    s.high -= step.high + (s.low < step.low);
                    s.low -= step.low;
                    quotient |= 1u << k;
                }
            }
        }
        row[i] = static_cast<uint8_t>(quotient);
        sums_[i] = Wide{};
    }
    ++rowsOut_;
}

}  // namespace pictures
