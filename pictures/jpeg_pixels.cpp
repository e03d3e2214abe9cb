// libjpeg's scaled decoding feeding the area reduction through a band of a
// few rows of the decoder's width.
#include "pictures/jpeg_pixels.h"

#include <algorithm>
#include <new>
#include <vector>

#include "base/exceptions.h"
#include "pictures/area_reduction.h"
#include "pictures/jpeg_decoder.h"

namespace pictures {
namespace {

// Rows asked of the decoder at a time: a few calls fewer, and for the widest
// picture libjpeg reads (65500 pixels at full size, four bytes each) a band
// of 2 MiB.
constexpr uint32_t kBandRows = 8;

// libjpeg's reduced size: rounded up, as jpeg_calc_output_dimensions does.
int Reduced(int size, uint32_t scale) { return static_cast<int>((static_cast<int64_t>(size) + scale - 1) / scale); }

}  // namespace

uint32_t JpegScaleFor(int width, int height, int drawWidth, int drawHeight) {
    uint32_t scale = 1;
    while (scale < 8) {
        const int next = static_cast<int>(scale * 2);
        if ((width + next - 1) / next < drawWidth || (height + next - 1) / next < drawHeight) break;
        scale *= 2;
    }
    return scale;
}

PixelSize JpegPixelsSize(int width, int height, int drawWidth, int drawHeight) {
    const uint32_t scale = JpegScaleFor(width, height, std::max(drawWidth, 1), std::max(drawHeight, 1));
    return ReducedSize(Reduced(width, scale), Reduced(height, scale), drawWidth, drawHeight);
}

// Four-component files can't be turned into blue, green, red by libjpeg:
// their rows come as CMYK and are converted one by one before the average.
std::unique_ptr<DibPixels> JpegPixels(const std::string& bytes, int drawWidth, int drawHeight) {
    JpegDecoder decoder(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    decoder.ReadHeader();
    decoder.SetMemoryLimit(kPreviewDecoderMemory);
    const bool cmyk = decoder.IsFourComponent();
    decoder.Start(
        cmyk ? JpegDecoder::Output::Cmyk : JpegDecoder::Output::Bgr,
        JpegScaleFor(static_cast<int>(decoder.Width()), static_cast<int>(decoder.Height()), drawWidth, drawHeight));
    const uint32_t rowWidth = decoder.OutputWidth(), rows = decoder.OutputHeight();
    AreaReduction reduction(static_cast<int>(rowWidth), static_cast<int>(rows),
                            static_cast<int>(std::min<int64_t>(rowWidth, std::max(drawWidth, 1))),
                            static_cast<int>(std::min<int64_t>(rows, std::max(drawHeight, 1))));

    const size_t rowBytes = static_cast<size_t>(rowWidth) * (cmyk ? 4 : 3);
    std::vector<uint8_t> band, bgr;
    try {
        band.resize(rowBytes * kBandRows);
        bgr.resize(cmyk ? static_cast<size_t>(rowWidth) * 3 : 0);
    } catch (const std::bad_alloc&) {
        throw base::EOutOfResources();
    }
    uint8_t* bandRows[kBandRows];
    for (uint32_t i = 0; i < kBandRows; ++i) bandRows[i] = band.data() + i * rowBytes;
    for (uint32_t done = 0; done < rows;) {
        const uint32_t got = decoder.ReadRows(bandRows, std::min(kBandRows, rows - done));
        for (uint32_t i = 0; i < got; ++i) {
            if (cmyk) {
                CmykRowToBgr(bandRows[i], bgr.data(), rowWidth);
                reduction.AddRow(bgr.data());
            } else {
                reduction.AddRow(bandRows[i]);
            }
        }
        done += got;
    }
    decoder.Finish();
    return reduction.Take();
}

}  // namespace pictures
