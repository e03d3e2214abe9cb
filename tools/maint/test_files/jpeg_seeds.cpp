// The seeds of the two JPEG fuzz targets: real files of every kind the
// decoder meets, copied as committed, and broken ones made from them.
#include <cstdint>
#include <string>

#include "tests/support/jpeg_size_claim.h"
#include "tools/maint/test_files/test_files.h"

namespace test_files {
namespace {

// A file another program made, and how. Their bytes depend on those
// programs' versions, so they are copied as committed rather than remade.
// The pictures they start from, made by ImageMagick:
//   p.ppm    convert -size 24x16 gradient:'#ff2000-#0030ff' -fill white -draw 'rectangle 6,4 12,9'
//                    -fill black -draw 'circle 18,10 20,12' -depth 8
//   odd.ppm  convert p.ppm -crop 17x9+0+0 +repage -depth 8  (partial MCUs on both edges)
//   one.ppm  convert -size 1x1 xc:'#336699' -depth 8
//   g-WxH.ppm  convert -size WxH gradient:'#204080-#f0c060' -depth 8
struct MadeElsewhere {
    const char* name;
    const char* how;
};

const MadeElsewhere kRealConvertSeeds[] = {
    {"baseline-420.jpg", "cjpeg -quality 75 p.ppm"},
    {"baseline-422.jpg", "cjpeg -quality 75 -sample 2x1 p.ppm"},
    {"baseline-444.jpg", "cjpeg -quality 75 -sample 1x1 p.ppm"},
    {"baseline-optimized.jpg", "cjpeg -quality 75 -optimize p.ppm"},
    {"progressive.jpg", "cjpeg -quality 75 -progressive p.ppm"},
    {"grayscale.jpg", "cjpeg -quality 75 -grayscale p.ppm"},
    {"grayscale-progressive.jpg", "cjpeg -quality 75 -grayscale -progressive p.ppm"},
    {"restart-every-block.jpg", "cjpeg -quality 75 -restart 1B p.ppm"},
    {"arithmetic.jpg", "cjpeg -quality 75 -arithmetic p.ppm"},
    {"arithmetic-progressive.jpg", "cjpeg -quality 75 -arithmetic -progressive p.ppm"},
    {"odd-size.jpg", "cjpeg -quality 75 odd.ppm"},
    {"one-pixel.jpg", "cjpeg -quality 75 one.ppm"},
    {"cmyk.jpg", "convert p.ppm -colorspace CMYK -quality 75 cmyk.jpg"},
    {"with-comment.jpg", "wrjpgcom -comment \"a comment before the picture\" baseline-420.jpg"},
};

// Smooth pictures sized around each reduction the preview's 186 x 120
// allows (1, 2, 4, 8 and just under 2), kept small by their smoothness and
// a low quality.
const MadeElsewhere kRealPreviewSeeds[] = {
    {"small-baseline.jpg", "cjpeg -quality 75 p.ppm"},
    {"small-progressive.jpg", "cjpeg -quality 75 -progressive p.ppm"},
    {"small-grayscale.jpg", "cjpeg -quality 75 -grayscale p.ppm"},
    {"small-arithmetic.jpg", "cjpeg -quality 75 -arithmetic p.ppm"},
    {"small-odd-restarts-444.jpg", "cjpeg -quality 75 -restart 1B -sample 1x1 odd.ppm"},
    {"small-cmyk.jpg", "convert p.ppm -colorspace CMYK -quality 75 small-cmyk.jpg"},
    {"scale-1-186x120.jpg", "cjpeg -quality 30 g-186x120.ppm"},
    {"scale-1-371x239-progressive.jpg", "cjpeg -quality 30 -progressive g-371x239.ppm"},
    {"scale-2-372x240-422.jpg", "cjpeg -quality 30 -sample 2x1 g-372x240.ppm"},
    {"scale-4-744x480-grayscale.jpg", "cjpeg -quality 30 -grayscale g-744x480.ppm"},
    {"scale-8-1488x960.jpg", "cjpeg -quality 20 g-1488x960.ppm"},
};

// The height the frame header claims: a size claim that keeps it changes
// the width alone.
int ClaimedHeight(const std::string& jpeg) {
    const size_t sof = testing_support::FrameHeaderAt(jpeg);
    return static_cast<uint8_t>(jpeg.at(sof + 5)) << 8 | static_cast<uint8_t>(jpeg.at(sof + 6));
}

// What both targets start from: nothing, no picture, and cuts of `base` in
// its headers and inside its entropy-coded data.
void PutCommonBreaks(const Folder& folder, const std::string& base) {
    folder.Put("empty.jpg", "");
    folder.Put("start-then-end.jpg", std::string("\xff\xd8\xff\xd9", 4));
    folder.Put("cut-in-headers.jpg", base.substr(0, 120));
    folder.Put("cut-in-data.jpg", base.substr(0, base.size() * 3 / 5));
}

}  // namespace

void WriteConvertSeeds(const Folder& folder) {
    for (const MadeElsewhere& real : kRealConvertSeeds) folder.Copy(real.name);
    const std::string base = folder.Read("baseline-420.jpg");
    const std::string progressive = folder.Read("progressive.jpg");
    PutCommonBreaks(folder, base);
    folder.Put("text.jpg", "Not a picture, only words.\r\n");
    folder.Put("start-marker-only.jpg", std::string("\xff\xd8", 2));
    folder.Put("huge-size.jpg", testing_support::ClaimingSize(base, 65500, 65500));
    folder.Put("zero-width.jpg", testing_support::ClaimingSize(base, 0, ClaimedHeight(base)));
    std::string twelveBit = base;
    twelveBit.at(testing_support::FrameHeaderAt(base) + 4) = 12;  // the sample precision
    folder.Put("twelve-bit.jpg", twelveBit);
    folder.Put("progressive-huge.jpg", testing_support::ClaimingSize(progressive, 20000, 20000));
    // The first Huffman table's 16 code counts all 255.
    const size_t dht = base.find("\xff\xc4");
    folder.Put("bad-huffman-table.jpg", base.substr(0, dht + 5) + std::string(16, '\xff') + base.substr(dht + 21));
    // The scan header kept, its data replaced by 200 bytes of noise.
    const size_t sos = base.find("\xff\xda");
    std::string garbage = base.substr(0, sos + 14);
    for (int i = 0; i < 200; ++i) garbage.push_back(static_cast<char>(i * 37 & 0xFF));
    folder.Put("garbage-scan.jpg", garbage + "\xff\xd9");
}

// Claimed giants: what a few bytes make the preview decode and hold. 65535
// is past libjpeg's limit; 65500 x 65500, the largest it takes, costs the
// preview 8 to 18 s under ASan, too long for a seed that every run starts with.
void WriteJpegPreviewSeeds(const Folder& folder) {
    for (const MadeElsewhere& real : kRealPreviewSeeds) folder.Copy(real.name);
    const std::string base = folder.Read("small-baseline.jpg");
    const std::string progressive = folder.Read("small-progressive.jpg");
    PutCommonBreaks(folder, base);
    const struct {
        const char* name;
        const std::string& from;
        int width, height;
    } claims[] = {
        {"claims-16000x16000.jpg", base, 16000, 16000},
        {"claims-65535x65535.jpg", base, 65535, 65535},
        {"claims-65500x119-scale-1.jpg", base, 65500, 119},
        {"claims-185x65500-scale-1.jpg", base, 185, 65500},
        {"progressive-claims-20000x20000.jpg", progressive, 20000, 20000},
        {"progressive-claims-4000x3000.jpg", progressive, 4000, 3000},
        {"claims-zero-width.jpg", base, 0, 16},
    };
    for (const auto& claim : claims)
        folder.Put(claim.name, testing_support::ClaimingSize(claim.from, claim.width, claim.height));
}

}  // namespace test_files
