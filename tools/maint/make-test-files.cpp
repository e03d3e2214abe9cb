// make-test-files COMMITTED OUT: writes the test files Velmora's tests and
// fuzz targets read, made byte by byte from the tests' own builders:
//
//   OUT/data/layout-*.bmp      the 16 x 8 pictures in each BMP layout the
//                              preview draws (tests/support/bmp_layouts.cpp)
//   OUT/fuzz/seeds/<target>/   every fuzz target's seeds
//
// COMMITTED is the tests folder the files are committed in. The few that
// other programs made (cjpeg, ImageMagick: real JPEGs and bitmaps whose bytes
// depend on those programs' versions) are copied from it, and the broken and
// rewritten seeds derived from them are made again. `make-test-files tests
// tests` rewrites the committed files; the test tools.test-files-up-to-date
// writes them elsewhere and compares.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "tests/support/bmp_layouts.h"
#include "tools/maint/test_files/test_files.h"

namespace test_files {

Folder::Folder(std::filesystem::path committed, std::filesystem::path out)
    : committed_(std::move(committed)), out_(std::move(out)) {}

std::string Folder::Read(const std::string& name) const {
    std::ifstream in(committed_ / name, std::ios::binary);
    if (!in) throw std::runtime_error("can't read " + (committed_ / name).string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Folder::Put(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(out_);
    std::ofstream out(out_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("can't write " + (out_ / name).string());
}

}  // namespace test_files

namespace {

void WriteLayoutPictures(const test_files::Folder& data) {
    for (const testing_support::LayoutPicture& picture : testing_support::LayoutPictures())
        data.Put(picture.name, testing_support::BuildBmp(picture.parts));
}

void WriteSeeds(const std::filesystem::path& committed, const std::filesystem::path& out) {
    const struct {
        const char* target;
        void (*write)(const test_files::Folder&);
    } targets[] = {
        {"convert", test_files::WriteConvertSeeds}, {"jpeg_preview", test_files::WriteJpegPreviewSeeds},
        {"bmp", test_files::WriteBmpSeeds},         {"icon", test_files::WriteIconSeeds},
        {"liste", test_files::WriteListeSeeds},     {"scan_names", test_files::WriteScanNamesSeeds},
    };
    for (const auto& t : targets) t.write({committed / t.target, out / t.target});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-test-files COMMITTED-TESTS-FOLDER OUT-FOLDER\n");
        return 2;
    }
    const std::filesystem::path committed = argv[1], out = argv[2];
    try {
        WriteLayoutPictures({committed / "data", out / "data"});
        WriteSeeds(committed / "fuzz" / "seeds", out / "fuzz" / "seeds");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-test-files: %s\n", e.what());
        return 1;
    }
    return 0;
}
