// preview-decode FILE [--idle]: decodes a JPEG the way the preview does to
// draw it 186 x 120, for the benchmarks to time and measure. With --idle it
// reads the file and its headers only, as loading the preview does: the same
// program with nothing decoded, which the decoding's figures are taken from.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/exceptions.h"
#include "base/file_utils.h"
#include "pictures/jpeg_decoder.h"
#include "platform/files.h"
#include "pictures/jpeg_pixels.h"

namespace {

constexpr int kPreviewWidth = 186, kPreviewHeight = 120;

int Usage() {
    std::fprintf(stderr, "usage: preview-decode FILE [--idle]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--idle") != 0)) return Usage();
    const bool idle = argc == 3;
    try {
        const std::string bytes = base::ReadWholeFile(argv[1], platform::SystemFiles());
        pictures::JpegDecoder header(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        header.ReadHeader();
        const int width = static_cast<int>(header.Width()), height = static_cast<int>(header.Height());
        if (idle) {
            std::printf("%d x %d, not decoded\n", width, height);
            return 0;
        }
        const auto pixels = pictures::JpegPixels(bytes, kPreviewWidth, kPreviewHeight);
        std::printf("%d x %d, drawn from %d x %d pixels\n", width, height, pixels->width, pixels->height);
    } catch (const base::Exception& e) {
        std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.Message().c_str());
        return 1;
    }
    return 0;
}
