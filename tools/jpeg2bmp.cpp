// jpeg2bmp IN OUT [--screen-bpp N]: converts one JPEG file to a BMP file the
// way Velmora does for the desktop, assuming a screen of N bits per pixel.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/exceptions.h"
#include "engine/jpeg_to_bmp.h"
#include "platform/files.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: jpeg2bmp IN OUT [--screen-bpp N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) return Usage();
    int screenBitsPerPixel = 32;
    if (argc == 5) {
        char* end = nullptr;
        long n = std::strtol(argv[4], &end, 10);
        if (std::strcmp(argv[3], "--screen-bpp") != 0 || *end != '\0' || n < 1 || n > 64) return Usage();
        screenBitsPerPixel = static_cast<int>(n);
    }
    try {
        engine::ConvertJpegToBmp(argv[1], argv[2], platform::SystemFiles(), screenBitsPerPixel);
    } catch (const base::Exception& e) {
        std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.Message().c_str());
        return 1;
    }
    return 0;
}
