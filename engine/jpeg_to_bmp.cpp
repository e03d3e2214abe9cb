// The picture is never held whole: each band of decoded rows goes straight to
// its place in the bottom-up file, and the headers are written last, once the
// colour map is known. A file that can't be made or written doesn't stop the
// decoding, which always runs to the end of the picture: only then is it known
// whether the picture itself is damaged.
#include "engine/jpeg_to_bmp.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "base/exceptions.h"
#include "base/file_utils.h"
#include "engine/replacing_file.h"
#include "pictures/bmp_writer.h"
#include "pictures/jpeg_decoder.h"

namespace engine {
namespace {

using pictures::BmpWriteLayout;
using pictures::CmykRowToBgr;
using pictures::JpegDecoder;
using pictures::PaletteEntry;

// Rows are gathered into bands of about this size before each write.
constexpr uint32_t kBandBytes = 1024 * 1024;

JpegDecoder::Output ChooseOutput(const JpegDecoder& decoder, int screenBitsPerPixel) {
    if (screenBitsPerPixel <= 8 || decoder.IsGrayscale()) return JpegDecoder::Output::Indexed;
    if (decoder.IsFourComponent()) return JpegDecoder::Output::Cmyk;
    return JpegDecoder::Output::Bgr;
}

// The new file, or what went wrong with it. The bands of both halves of a
// split decoding go to it one write at a time; once it couldn't be made, or a
// write failed, they go nowhere and the decoding carries on.
class BandOutput {
public:
    BandOutput(platform::Files& files, const std::string& target);
    void WriteAt(uint64_t offset, const void* data, uint32_t count);
    void Commit();

private:
    std::optional<ReplacingFile> file_;
    std::exception_ptr createError_;
    bool writeFailed_ = false;
    std::mutex mutex_;
};

// A file that can't be made is reported only once the picture has decoded:
// the error is kept, not raised.
BandOutput::BandOutput(platform::Files& files, const std::string& target) {
    try {
        file_.emplace(files, target);
    } catch (const base::EFCreateError&) {
        createError_ = std::current_exception();
    }
}

// ReplacingFile removes its new file at the first failed write; the later
// bands are dropped here rather than sent to a file that is gone.
void BandOutput::WriteAt(uint64_t offset, const void* data, uint32_t count) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!file_ || writeFailed_) return;
    if (!file_->WriteAt(offset, data, count)) writeFailed_ = true;
}

// Called once the decoding has gone through: the file's own error is the
// conversion's only when the picture had none.
void BandOutput::Commit() {
    if (createError_) std::rethrow_exception(createError_);
    if (writeFailed_) throw base::EWriteError();
    file_->Commit();
}

// Decodes rows [first, end) into `out`, band by band, each band in file
// order. Stops quietly, between bands, once `abandoned` is set.
void WriteRowRange(JpegDecoder& decoder, JpegDecoder::Output output, const BmpWriteLayout& layout, uint32_t first,
                   uint32_t end, BandOutput& out, const std::atomic<bool>& abandoned) {
    const uint32_t rowsPerBand =
        std::min(end - first, std::max<uint32_t>(1, kBandBytes / std::max<uint32_t>(layout.stride, 1)));
    std::vector<uint8_t> band;
    std::vector<uint8_t> cmykRow;
    std::vector<uint8_t*> rows(rowsPerBand);
    try {
        band.assign(static_cast<size_t>(rowsPerBand) * layout.stride, 0);
        if (output == JpegDecoder::Output::Cmyk) cmykRow.resize(static_cast<size_t>(layout.width) * 4);
    } catch (const std::bad_alloc&) {
        throw base::EOutOfResources();
    }
    for (uint32_t top = first; top < end && !abandoned; top += rowsPerBand) {
        const uint32_t n = std::min(rowsPerBand, end - top);
        // The lowest picture row of the band comes first in the file.
        for (uint32_t k = 0; k < n; ++k) rows[k] = band.data() + static_cast<size_t>(n - 1 - k) * layout.stride;
        for (uint32_t done = 0; done < n;) {
            if (output == JpegDecoder::Output::Cmyk) {
                uint8_t* row = cmykRow.data();
                done += decoder.ReadRows(&row, 1);
                CmykRowToBgr(cmykRow.data(), rows[done - 1], layout.width);
            } else {
                done += decoder.ReadRows(&rows[done], n - done);
            }
        }
        out.WriteAt(layout.RowOffset(top + n - 1), band.data(), n * layout.stride);
    }
}

// The row where a second decoder takes over, or 0 for one decoder alone.
// Decoding is nearly all of a conversion's time, and most of that is the
// float IDCT, which an emulated processor (32-bit Windows under Wine on
// another architecture) runs slowly; so a baseline picture is decoded in two
// halves on two processors. The lower half's decoder passes over the upper
// rows reading only their entropy-coded data, a sixth of the work; a whole
// number of rows of blocks keeps it from decoding any of their pixels.
// Colour reduction needs every row in one decoder, and a progressive file
// would hold its whole picture's coefficients in each.
uint32_t SplitRow(const JpegDecoder& decoder, JpegDecoder::Output output, uint32_t height) {
    if (output == JpegDecoder::Output::Indexed || std::thread::hardware_concurrency() < 2) return 0;
    if (!decoder.IsSingleScan()) return 0;
    const uint32_t blockRows = std::max<uint32_t>(decoder.RowsPerBlockRow(), 1);
    return height / 2 / blockRows * blockRows;
}

// Decodes every row into `out` and finishes the decoding. Whatever the split,
// the errors are those of decoding the rows in order: the upper half's first,
// and the lower half's only when the upper half went through.
void WriteRows(const std::string& jpeg, JpegDecoder& decoder, JpegDecoder::Output output, const BmpWriteLayout& layout,
               BandOutput& out) {
    std::atomic<bool> upperFailed{false};
    const uint32_t split = SplitRow(decoder, output, layout.height);
    std::exception_ptr lowerError;
    auto lower = [&] {
        try {
            JpegDecoder second(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size());
            second.ReadHeader();
            second.Start(output);
            second.SkipRows(split);
            WriteRowRange(second, output, layout, split, layout.height, out, upperFailed);
            if (!upperFailed) second.Finish();
        } catch (...) {
            lowerError = std::current_exception();
        }
    };
    std::thread worker;
    if (split > 0) {
        try {
            worker = std::thread(lower);
        } catch (const std::system_error&) {
            // No thread to be had: one decoder does it all.
        }
    }
    if (!worker.joinable()) {
        WriteRowRange(decoder, output, layout, 0, layout.height, out, upperFailed);
        decoder.Finish();
        return;
    }
    try {
        WriteRowRange(decoder, output, layout, 0, split, out, upperFailed);
    } catch (...) {
        upperFailed = true;
        worker.join();
        throw;
    }
    worker.join();
    if (lowerError) std::rethrow_exception(lowerError);
}

}  // namespace

bool ConvertJpegToBmp(const std::string& jpegFile, const std::string& bmpFile, platform::Files& files,
                      int screenBitsPerPixel) {
    const std::string data = base::ReadWholeFile(jpegFile, files);
    JpegDecoder decoder(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    decoder.ReadHeader();
    const JpegDecoder::Output output = ChooseOutput(decoder, screenBitsPerPixel);
    const BmpWriteLayout layout =
        pictures::WriteLayoutFor(decoder.Width(), decoder.Height(), output == JpegDecoder::Output::Indexed ? 8 : 24);
    decoder.Start(output);
    const std::vector<PaletteEntry> palette = decoder.Palette();

    BandOutput out(files, bmpFile);
    WriteRows(data, decoder, output, layout, out);
    const std::vector<uint8_t> headers = pictures::BmpHeaders(layout, palette);
    out.WriteAt(0, headers.data(), static_cast<uint32_t>(headers.size()));
    out.Commit();
    return true;
}

}  // namespace engine
