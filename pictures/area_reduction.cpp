// The area average in integers. Along each side, the picture's n pixels and
// the result's m are both laid on one ruler of n x m units: a picture pixel
// is m units long, a result pixel n, so each overlap is a whole number of
// units and no weight is rounded. A picture pixel (m <= n units) falls into
// at most two result pixels. Sums stay exact in 64 bits: a result pixel adds
// at most 255 x width x height, under 2^40 for pictures of 65535 x 65535.
#include "pictures/area_reduction.h"

#include <algorithm>
#include <new>

#include "base/exceptions.h"
#include "pictures/dib.h"

namespace pictures {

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
        rowSums_.assign(static_cast<size_t>(toWidth_ * 3), 0);
        sums_.assign(static_cast<size_t>(toWidth_ * 3), 0);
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

void AreaReduction::AddRows(const uint8_t* bgr, uint64_t count) {
    if (count == 0 || rowsIn_ == height_) return;
    SumAcross(bgr);
    Accumulate(count);
}

void AreaReduction::SetBaseRow(const uint8_t* bgr) {
    SumAcross(bgr);
    baseSums_ = rowSums_;
}

void AreaReduction::AddBaseRows(uint64_t count) {
    if (count == 0 || rowsIn_ == height_) return;
    rowSums_ = baseSums_;
    Accumulate(count);
}

// Only the result pixels whose spans meet [from, to) are summed again: the
// one under the changed row's first pixel to the one under its last, and
// their neighbours, which may take a part of the pixels at the ends.
void AreaReduction::AddChangedRow(const uint8_t* bgr, uint64_t from, uint64_t to) {
    if (rowsIn_ == height_) return;
    rowSums_ = baseSums_;
    if (from < to) {
        const uint64_t first = from * toWidth_ / width_, last = ((to - 1) * toWidth_ + toWidth_ - 1) / width_;
        const uint64_t begin = first > 0 ? first - 1 : 0, end = std::min(last + 2, toWidth_);
        for (uint64_t x = begin; x < end; ++x) SumSpan(bgr, static_cast<size_t>(x));
    }
    Accumulate(1);
}

// The ruler down is laid from the first row given, whichever end of the
// picture that is: the average is the same read either way.
void AreaReduction::Accumulate(uint64_t count) {
    if (count > height_ - rowsIn_) count = height_ - rowsIn_;
    // These rows cover [start, end) of the ruler down; each result row they
    // cross ends at its `edge` and takes its part of them.
    uint64_t start = rowsIn_ * toHeight_;
    const uint64_t end = start + count * toHeight_;
    rowsIn_ += count;
    while (start < end) {
        const uint64_t edge = (rowsOut_ + 1) * height_;
        if (end < edge) {
            AddSums(end - start);
            return;
        }
        AddSums(edge - start);
        FinishRow();
        start = edge;
    }
}

// rowSums_ = the row across the ruler: each result pixel gets its whole
// pixels times their length, and the parts of the two at its edges.
void AreaReduction::SumAcross(const uint8_t* bgr) {
    for (size_t x = 0; x < spans_.size(); ++x) SumSpan(bgr, x);
}

// The whole pixels are summed first, for a loop of additions alone.
void AreaReduction::SumSpan(const uint8_t* bgr, size_t x) {
    const Span& span = spans_[x];
    const uint32_t unit = static_cast<uint32_t>(toWidth_);
    uint32_t blue = 0, green = 0, red = 0;
    const uint8_t* p = bgr + size_t{3} * span.first;
    for (uint32_t i = 0; i < span.count; ++i, p += 3) {
        blue += p[0];
        green += p[1];
        red += p[2];
    }
    blue *= unit;
    green *= unit;
    red *= unit;
    if (span.before) {
        const uint8_t* left = bgr + size_t{3} * (span.first - 1);
        blue += left[0] * span.before;
        green += left[1] * span.before;
        red += left[2] * span.before;
    }
    if (span.after) {  // p is there
        blue += p[0] * span.after;
        green += p[1] * span.after;
        red += p[2] * span.after;
    }
    uint32_t* to = rowSums_.data() + 3 * x;
    to[0] = blue;
    to[1] = green;
    to[2] = red;
}

void AreaReduction::AddSums(uint64_t weight) {
    for (size_t i = 0; i < sums_.size(); ++i) sums_[i] += rowSums_[i] * weight;
}

// Divided by the result pixel's area, width x height units of the two rulers.
void AreaReduction::FinishRow() {
    const uint64_t area = width_ * height_;
    const uint64_t fromBottom = order_ == RowOrder::TopFirst ? toHeight_ - 1 - rowsOut_ : rowsOut_;
    uint8_t* row = dib_->bits.data() + static_cast<size_t>(fromBottom) * stride_;
    for (size_t i = 0; i < sums_.size(); ++i) {
        row[i] = static_cast<uint8_t>((sums_[i] + area / 2) / area);
        sums_[i] = 0;
    }
    ++rowsOut_;
}

}  // namespace pictures
