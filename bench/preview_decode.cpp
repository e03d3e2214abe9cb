// preview-decode FILE [--idle]: decodes a picture the way the preview does to
// draw it 186 x 120, for the benchmarks to time and measure: a ".bmp" by its
// rows or runs, a ".jpg" or ".jpeg" by libjpeg's scaled decoding, either
// averaged down as it comes. With --idle it reads the file and checks its
// layout (a BMP) or parses its headers (a JPEG) only, as loading the preview
// does: the same program with nothing decoded, which the decoding's figures
// are taken from.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "base/exceptions.h"
#include "pictures/bmp_reader.h"
#include "pictures/dib.h"
#include "pictures/jpeg_decoder.h"
#include "pictures/jpeg_pixels.h"

namespace {

constexpr int kPreviewWidth = 186, kPreviewHeight = 120;

int Usage() {
    std::fprintf(stderr, "usage: preview-decode FILE [--idle]\n");
    return 2;
}

bool IsBmp(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "bmp";
}

// The whole file, as the preview reads it; a plain stream, so that the
// program links nothing of the platform.
bool ReadFile(const char* path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    bytes.resize(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    return static_cast<bool>(in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--idle") != 0)) return Usage();
    const bool idle = argc == 3;
    std::string bytes;
    if (!ReadFile(argv[1], bytes)) {
        std::fprintf(stderr, "%s: can't be read\n", argv[1]);
        return 1;
    }
    try {
        int width, height;
        std::unique_ptr<pictures::DibPixels> pixels;
        if (IsBmp(argv[1])) {
            const pictures::BmpLayout layout = pictures::ReadBmpLayout(bytes);
            width = layout.width;
            height = layout.height;
            if (!idle) pixels = pictures::BmpPixels(bytes, layout, kPreviewWidth, kPreviewHeight);
        } else {
            pictures::JpegDecoder header(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            header.ReadHeader();
            width = static_cast<int>(header.Width());
            height = static_cast<int>(header.Height());
            if (!idle) pixels = pictures::JpegPixels(bytes, kPreviewWidth, kPreviewHeight);
        }
        if (idle)
            std::printf("%d x %d, not decoded\n", width, height);
        else
            std::printf("%d x %d, drawn from %d x %d pixels\n", width, height, pixels->width, pixels->height);
    } catch (const base::Exception& e) {
        std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.Message().c_str());
        return 1;
    }
    return 0;
}
