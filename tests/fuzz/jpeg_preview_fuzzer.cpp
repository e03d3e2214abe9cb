// Any bytes read as a JPEG and drawn at the preview's size, as the preview
// does. Reading the headers gives the decoder's error, or a size. Drawing
// decodes at the reduction the preview allows and averages the rows down to
// the preview's size: the decoder's error, or the whole picture as 24 bits,
// rows padded to 4 bytes, the preview's size on each side or the reduced
// picture's where that is smaller.
//
// Out of resources would be honest only for our own buffers, and at the
// preview's size they are small whatever the picture claims (the result, and
// a few of the decoder's rows): a failure of the decoder, its memory limit
// included, is the decoder's error.
#include <algorithm>
#include <cstdint>
#include <string>

#include "base/exceptions.h"
#include "pictures/dib.h"
#include "pictures/jpeg_decoder.h"
#include "pictures/jpeg_pixels.h"
#include "tests/fuzz/fuzz_check.h"

using fuzzing::Broken;
using fuzzing::Check;

namespace {

constexpr int kPreviewWidth = 186, kPreviewHeight = 120;

uint64_t Stride24(uint64_t width) { return (width * 24 + 31) / 32 * 4; }
uint64_t Reduced(uint64_t size, uint32_t scale) { return (size + scale - 1) / scale; }

// The largest of libjpeg's cheap reductions (1/2, 1/4, 1/8) that still
// covers the preview, counted apart from the code under test.
uint32_t PreviewScale(int width, int height) {
    uint32_t scale = 1;
    for (uint32_t next : {2u, 4u, 8u}) {
        if (Reduced(static_cast<uint64_t>(width), next) < kPreviewWidth ||
            Reduced(static_cast<uint64_t>(height), next) < kPreviewHeight)
            break;
        scale = next;
    }
    return scale;
}

void CheckWhole(const pictures::DibPixels& p, uint64_t width, uint64_t height) {
    Check(static_cast<uint64_t>(p.width) == width && static_cast<uint64_t>(p.height) == height,
          "the whole picture at the preview's size: " + std::to_string(width) + " x " + std::to_string(height) +
              ", not " + std::to_string(p.width) + " x " + std::to_string(p.height));
    Check(p.bitCount == 24, "24 bits");
    Check(p.bits.size() == Stride24(width) * height, "bits are exactly rows x padded stride");
    fuzzing::Touch(p.bits.data(), p.bits.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzzing::ExactBytes(data, size);
    int pictureWidth = 0, pictureHeight = 0;
    try {
        pictures::JpegDecoder header(reinterpret_cast<const uint8_t*>(file.data()), file.size());
        header.ReadHeader();
        pictureWidth = static_cast<int>(header.Width());
        pictureHeight = static_cast<int>(header.Height());
    } catch (const base::EJPEG&) {
        return 0;
    } catch (const base::Exception& e) {
        Broken(std::string("unexpected ") + e.ClassName() + " reading the headers: " + e.Message());
    }

    const uint32_t scale = PreviewScale(pictureWidth, pictureHeight);
    const uint64_t width = std::min<uint64_t>(Reduced(static_cast<uint64_t>(pictureWidth), scale), kPreviewWidth);
    const uint64_t height = std::min<uint64_t>(Reduced(static_cast<uint64_t>(pictureHeight), scale), kPreviewHeight);
    try {
        const auto pixels = pictures::JpegPixels(file, kPreviewWidth, kPreviewHeight);
        Check(pixels != nullptr, "a decoded picture has pixels");
        CheckWhole(*pixels, width, height);
    } catch (const base::EJPEG&) {
        return 0;
    } catch (const base::Exception& e) {
        Broken(std::string("unexpected ") + e.ClassName() + " when drawn: " + e.Message());
    }
    return 0;
}
