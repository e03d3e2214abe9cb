// preview-decode FILE [--idle]: loads and decodes a picture the way the
// preview does to draw it 186 x 120, for the benchmarks to time and measure:
// a ".bmp" read a block at a time and reduced by its rows or runs as it is
// read, a ".jpg" or ".jpeg" read whole, then decoded by libjpeg's scaled
// decoding and averaged down as it comes. With --idle it only starts: the
// same program with nothing read, which the preview's figures are taken
// from, so that they count the file's bytes that the preview holds.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "base/exceptions.h"
#include "base/file_utils.h"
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

// The file read where it is asked for, as the preview reads a bitmap; a
// plain stream, so that the program links nothing of the platform.
class StreamSource : public base::ByteSource {
public:
    explicit StreamSource(const char* path) : in_(path, std::ios::binary | std::ios::ate) {
        if (in_) size_ = static_cast<uint64_t>(in_.tellg());
    }
    bool Opened() const { return static_cast<bool>(in_); }
    uint64_t Size() const override { return size_; }
    size_t ReadAt(uint64_t offset, void* to, size_t count) override {
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(static_cast<char*>(to), static_cast<std::streamsize>(count));
        return static_cast<size_t>(in_.gcount());
    }

private:
    std::ifstream in_;
    uint64_t size_ = 0;
};

// The whole file, as the preview reads a JPEG.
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
    if (argc == 3) {
        std::printf("idle\n");
        return 0;
    }
    try {
        int width, height;
        std::unique_ptr<pictures::DibPixels> pixels;
        if (IsBmp(argv[1])) {
            StreamSource source(argv[1]);
            if (!source.Opened()) {
                std::fprintf(stderr, "%s: can't be read\n", argv[1]);
                return 1;
            }
            const pictures::BmpLayout layout = pictures::ReadBmpLayout(source);
            width = layout.width;
            height = layout.height;
            pixels = pictures::BmpPixels(source, layout, kPreviewWidth, kPreviewHeight);
        } else {
            std::string bytes;
            if (!ReadFile(argv[1], bytes)) {
                std::fprintf(stderr, "%s: can't be read\n", argv[1]);
                return 1;
            }
            pictures::JpegDecoder header(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            header.ReadHeader();
            width = static_cast<int>(header.Width());
            height = static_cast<int>(header.Height());
            pixels = pictures::JpegPixels(bytes, kPreviewWidth, kPreviewHeight);
        }
        std::printf("%d x %d, drawn from %d x %d pixels\n", width, height, pixels->width, pixels->height);
    } catch (const base::Exception& e) {
        std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.Message().c_str());
        return 1;
    }
    return 0;
}
