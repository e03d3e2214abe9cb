// The picture is never held whole: each band of decoded rows goes straight to
// its place in the bottom-up file, and the headers are written last, once the
// colour map is known. The first write that fails ends the conversion: a
// full disk would otherwise cost the decoding of the whole picture for
// nothing, seconds for a large one, with the window waiting.
#include "engine/jpeg_to_bmp.h"

#include <algorithm>
#include <new>
#include <vector>

#include "base/exceptions.h"
#include "base/file_utils.h"
#include "base/jpeg_decoder.h"
#include "engine/bmp_layout.h"
#include "engine/replacing_file.h"

namespace engine {
namespace {

using base::CmykRowToBgr;
using base::JpegDecoder;

// Rows are gathered into bands of about this size before each write.
constexpr uint32_t kBandBytes = 1024 * 1024;

JpegDecoder::Output ChooseOutput(const JpegDecoder& decoder, int screenBitsPerPixel) {
    if (screenBitsPerPixel <= 8 || decoder.IsGrayscale()) return JpegDecoder::Output::Indexed;
    if (decoder.IsFourComponent()) return JpegDecoder::Output::Cmyk;
    return JpegDecoder::Output::Bgr;
}

// Decodes every row into `out`, band by band, each band in file order.
void WriteRows(JpegDecoder& decoder, JpegDecoder::Output output, const BmpLayout& layout, ReplacingFile& out) {
    const uint32_t rowsPerBand =
        std::min(layout.height, std::max<uint32_t>(1, kBandBytes / std::max<uint32_t>(layout.stride, 1)));
    std::vector<uint8_t> band;
    std::vector<uint8_t> cmykRow;
    std::vector<uint8_t*> rows(rowsPerBand);
    try {
        band.assign(static_cast<size_t>(rowsPerBand) * layout.stride, 0);
        if (output == JpegDecoder::Output::Cmyk) cmykRow.resize(static_cast<size_t>(layout.width) * 4);
    } catch (const std::bad_alloc&) {
        throw base::EOutOfResources();
    }
    for (uint32_t top = 0; top < layout.height; top += rowsPerBand) {
        const uint32_t n = std::min(rowsPerBand, layout.height - top);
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
        if (!out.WriteAt(layout.RowOffset(top + n - 1), band.data(), n * layout.stride)) throw base::EWriteError();
    }
}

}  // namespace

bool ConvertJpegToBmp(const std::string& jpegFile, const std::string& bmpFile, platform::Files& files,
                      int screenBitsPerPixel) {
    const std::string data = base::ReadWholeFile(jpegFile, files);
    JpegDecoder decoder(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    decoder.ReadHeader();
    const JpegDecoder::Output output = ChooseOutput(decoder, screenBitsPerPixel);
    const BmpLayout layout =
        LayoutFor(decoder.Width(), decoder.Height(), output == JpegDecoder::Output::Indexed ? 8 : 24);
    decoder.Start(output);
    const std::vector<PaletteEntry> palette = decoder.Palette();

    ReplacingFile out(files, bmpFile);
    WriteRows(decoder, output, layout, out);
    decoder.Finish();
    const std::vector<uint8_t> headers = BmpHeaders(layout, palette);
    if (!out.WriteAt(0, headers.data(), static_cast<uint32_t>(headers.size()))) throw base::EWriteError();
    out.Commit();
    return true;
}

}  // namespace engine
