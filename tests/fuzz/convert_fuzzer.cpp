// Any bytes named ".jpg" go through the conversion onto the staging file. It
// either writes a whole BMP of the picture's size, or fails with one of its
// own errors; after a failure the staging file keeps its old content, and no
// temporary file is ever left behind.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/exceptions.h"
#include "engine/jpeg_to_bmp.h"
#include "pictures/jpeg_decoder.h"
#include "platform/sim/machine.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/bmp_reader.h"

namespace fs = std::filesystem;
using fuzzing::Broken;
using fuzzing::Check;

namespace {

constexpr char kSource[] = "C:\\in.jpg";
constexpr char kTarget[] = "C:\\WINDOWS\\Wallpaper.bmp";
constexpr char kOldContent[] = "the wallpaper before";

// A few bytes can claim a picture of hundreds of megabytes whose missing data
// the decoder makes up. A small disk keeps such a conversion from writing the
// whole file; its decoding still runs to the end, and then it fails with its
// write error.
constexpr uint64_t kDiskRoom = 8u << 20;

// The 256-colour output (a screen of 8 bits or fewer at start-up) decodes the
// whole picture before its first row to choose its colours, and building its
// colour lookup costs several times the rest of a small conversion. It is
// tried on every fourth input size, up to this many pixels, so that both
// outputs keep most of the fuzzer's time.
constexpr uint64_t kMaxIndexedPixels = 1u << 20;

class Harness {
public:
    Harness() {
        std::string pattern = (fs::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data())) Broken("mkdtemp");
        root_ = buffer.data();
        fs::create_directory(root_ / "WINDOWS");
        machine_.MapDrive('C', root_);
        machine_.SetWindowsDirectory("C:\\WINDOWS");
    }
    ~Harness() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    sim::Machine& machine() { return machine_; }
    fs::path Host(const std::string& windowsPath) { return *machine_.HostPath(windowsPath); }

    void Write(const std::string& windowsPath, const std::string& bytes) {
        std::ofstream(Host(windowsPath), std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Read(const std::string& windowsPath) {
        std::ifstream in(Host(windowsPath), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    std::vector<std::string> NamesInWindowsFolder() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root_ / "WINDOWS")) names.push_back(e.path().filename());
        return names;
    }

private:
    fs::path root_;
    sim::Machine machine_;
};

Harness& TheHarness() {
    static Harness harness;
    return harness;
}

// The headers describe exactly the file written, and the picture the decoder saw.
void CheckBmp(const std::string& bmp, uint32_t width, uint32_t height, bool indexed) {
    Check(bmp.size() >= 54, "a BMP's headers");
    const testing_support::BmpFields f = testing_support::ReadBmpFields(bmp);
    const uint32_t bits = indexed ? 8 : 24;
    const uint32_t offset = indexed ? 1078 : 54;
    const uint64_t stride = (static_cast<uint64_t>(width) * bits / 8 + 3) / 4 * 4;
    Check(f.type == "BM", "a BMP file header");
    Check(f.fileSize == bmp.size(), "bfSize is the file's size");
    Check(f.pixelOffset == offset, "bfOffBits");
    Check(f.infoSize == 40, "biSize");
    Check(static_cast<uint32_t>(f.width) == width && static_cast<uint32_t>(f.height) == height, "the picture's size");
    Check(f.planes == 1 && f.bitCount == bits, "planes and depth");
    Check(f.compression == 0, "uncompressed");
    Check(f.imageSize == stride * height, "biSizeImage");
    Check(bmp.size() == offset + stride * height, "headers, colours and rows, nothing more");
}

// What the decoder says of the headers, or the error it gives for them.
struct Claim {
    bool parsed = false;
    std::string error;
    uint32_t width = 0, height = 0;
    bool grayscale = false;
};

Claim ReadClaim(const std::string& jpeg) {
    Claim claim;
    try {
        pictures::JpegDecoder decoder(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size());
        decoder.ReadHeader();
        claim.parsed = true;
        claim.width = decoder.Width();
        claim.height = decoder.Height();
        claim.grayscale = decoder.IsGrayscale();
    } catch (const base::EJPEG& e) {
        claim.error = e.Message();
    }
    return claim;
}

bool TriesIndexedOutput(size_t inputSize, const Claim& claim) {
    return inputSize % 4 == 0 && static_cast<uint64_t>(claim.width) * claim.height <= kMaxIndexedPixels;
}

void ConvertOnce(const Claim& claim, int screenBits) {
    Harness& h = TheHarness();
    h.Write(kTarget, kOldContent);
    h.machine().ClearFailures();
    h.machine().FillDiskAfter(kDiskRoom);
    try {
        engine::ConvertJpegToBmp(kSource, kTarget, h.machine().files(), screenBits);
        Check(claim.parsed, "a file whose headers the decoder rejects was converted");
        CheckBmp(h.Read(kTarget), claim.width, claim.height, screenBits <= 8 || claim.grayscale);
    } catch (const base::EJPEG& e) {
        Check(claim.parsed || e.Message() == claim.error, "the header's own error: " + e.Message());
        Check(h.Read(kTarget) == kOldContent, "a failed conversion kept the old target");
    } catch (const base::EOutOfResources&) {
        Check(claim.parsed, "out of resources before the headers were read");
        Check(h.Read(kTarget) == kOldContent, "a failed conversion kept the old target");
    } catch (const base::EWriteError&) {
        Check(h.Read(kTarget) == kOldContent, "a failed write kept the old target");
    } catch (const base::Exception& e) {
        Broken(std::string("unexpected ") + e.ClassName() + ": " + e.Message());
    } catch (const std::exception& e) {
        Broken(std::string("unexpected exception: ") + e.what());
    }
    Check(h.NamesInWindowsFolder() == std::vector<std::string>{"Wallpaper.bmp"},
          "nothing but the staging file in its folder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string jpeg(reinterpret_cast<const char*>(data), size);
    TheHarness().Write(kSource, jpeg);
    const Claim claim = ReadClaim(jpeg);
    ConvertOnce(claim, 32);
    if (TriesIndexedOutput(size, claim)) ConvertOnce(claim, 8);
    return 0;
}
