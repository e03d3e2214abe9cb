// The area average in integers. Along each side, the picture's n pixels and
// the result's m are both laid on one ruler of n x m units: a picture pixel
// is m units long, a result pixel n, so each overlap is a whole number of
// units and no weight is rounded. A picture pixel (m <= n units) falls into
// at most two result pixels. Sums stay exact in 64 bits: a result pixel adds
// at most 255 x width x height, under 2^40 for pictures of 65535 x 65535.
#include "vcl/area_reduction.h"

#include <algorithm>
#include <new>

#include "base/exceptions.h"

namespace vcl {
namespace {

// A result beyond this fails instead of taking the machine's memory.
constexpr uint64_t kMaxPixelBytes = 512ull * 1024 * 1024;

}  // namespace

AreaReduction::AreaReduction(int width, int height, int toWidth, int toHeight)
    : width_(static_cast<uint64_t>(width)),
      height_(static_cast<uint64_t>(height)),
      toWidth_(static_cast<uint64_t>(toWidth)),
      toHeight_(static_cast<uint64_t>(toHeight)) {
    const uint64_t stride = (toWidth_ * 3 + 3) / 4 * 4;
    if (stride > kMaxPixelBytes || toHeight_ > kMaxPixelBytes / stride) throw base::EOutOfResources();
    try {
        dib_ = std::make_unique<platform::DibPixels>();
        dib_->width = toWidth;
        dib_->height = toHeight;
        dib_->bitCount = 24;
        dib_->bits.assign(static_cast<size_t>(stride * toHeight_), 0);
        rowSums_.assign(static_cast<size_t>(toWidth_ * 3), 0);
        sums_.assign(static_cast<size_t>(toWidth_ * 3), 0);
    } catch (const std::bad_alloc&) {
        throw base::EOutOfResources();
    }
    stride_ = static_cast<size_t>(stride);
}

void AreaReduction::AddRow(const uint8_t* bgr) {
    if (rowsIn_ == height_) return;
    SumAcross(bgr);
    // This row covers [start, end) of the ruler down, the result's current
    // row ends at `edge`; a row that crosses the edge gives each side its part.
    const uint64_t start = rowsIn_ * toHeight_, end = start + toHeight_;
    const uint64_t edge = (rowsOut_ + 1) * height_;
    ++rowsIn_;
    if (end < edge) {
        AddSums(toHeight_);
    } else {
        AddSums(edge - start);
        FinishRow();
        if (end > edge) AddSums(end - edge);
    }
}

// rowSums_ = the row across the ruler: each result pixel gets its picture
// pixels times the units they share with it.
void AreaReduction::SumAcross(const uint8_t* bgr) {
    std::fill(rowSums_.begin(), rowSums_.end(), 0);
    uint32_t* to = rowSums_.data();
    const uint32_t unit = static_cast<uint32_t>(toWidth_);
    uint64_t start = 0, edge = width_;
    for (uint64_t x = 0; x < width_; ++x, bgr += 3, start += toWidth_) {
        const uint64_t end = start + toWidth_;
        if (end < edge) {
            to[0] += bgr[0] * unit;
            to[1] += bgr[1] * unit;
            to[2] += bgr[2] * unit;
            continue;
        }
        const uint32_t before = static_cast<uint32_t>(edge - start), after = unit - before;
        to[0] += bgr[0] * before;
        to[1] += bgr[1] * before;
        to[2] += bgr[2] * before;
        edge += width_;
        to += 3;
        if (after == 0) continue;
        to[0] += bgr[0] * after;
        to[1] += bgr[1] * after;
        to[2] += bgr[2] * after;
    }
}

void AreaReduction::AddSums(uint64_t weight) {
    for (size_t i = 0; i < sums_.size(); ++i) sums_[i] += rowSums_[i] * weight;
}

// Divided by the result pixel's area, width x height units of the two rulers.
void AreaReduction::FinishRow() {
    const uint64_t area = width_ * height_;
    uint8_t* row = dib_->bits.data() + static_cast<size_t>(toHeight_ - 1 - rowsOut_) * stride_;  // top row last
    for (size_t i = 0; i < sums_.size(); ++i) {
        row[i] = static_cast<uint8_t>((sums_[i] + area / 2) / area);
        sums_[i] = 0;
    }
    ++rowsOut_;
}

}  // namespace vcl
