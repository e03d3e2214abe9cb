// The decoder's row skipping, which the conversion's two decoders rely on: the rows after
// a skip are a whole read's, and only a baseline file is one scan.
#include "pictures/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_host.h"

namespace {

using pictures::JpegDecoder;
using testing_support::TestPicture;

// The rows below the first `skipped`, top first; all of them when it is 0.
std::vector<std::string> RowsAfterSkipping(const std::string& jpeg, JpegDecoder::Output output, uint32_t skipped) {
    JpegDecoder decoder(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size());
    decoder.ReadHeader();
    decoder.Start(output);
    const size_t rowBytes = static_cast<size_t>(decoder.OutputWidth()) * (output == JpegDecoder::Output::Cmyk ? 4 : 3);
    if (skipped > 0) decoder.SkipRows(skipped);
    std::vector<std::string> rows;
    std::string row(rowBytes, '\xAA');
    for (uint32_t y = skipped; y < decoder.OutputHeight(); ++y) {
        uint8_t* p = reinterpret_cast<uint8_t*>(&row[0]);
        EXPECT_EQ(decoder.ReadRows(&p, 1), 1u);
        rows.push_back(row);
    }
    decoder.Finish();
    return rows;
}

// The conversion splits a baseline picture between two decoders, the second
// skipping the rows of the first: whatever the seam, it must give the rows a
// single decoder gives, its upsampling context and its place in the
// entropy-coded data the same.
TEST(JpegDecoderSkip, TheRowsAfterASkipAreThoseOfAWholeRead) {
    const struct {
        const char* jpeg;
        JpegDecoder::Output output;
    } cases[] = {
        {"colour.jpg", JpegDecoder::Output::Bgr},  // 4:2:0, two rows of blocks and a half
        {"colour-444.jpg", JpegDecoder::Output::Bgr},
        {"colour-422.jpg", JpegDecoder::Output::Bgr},
        {"colour-440.jpg", JpegDecoder::Output::Bgr},
        {"colour-short-restart.jpg", JpegDecoder::Output::Bgr},  // 45 rows, a restart marker after each block
        {"cmyk.jpg", JpegDecoder::Output::Cmyk},
        {"truncated.jpg", JpegDecoder::Output::Bgr},  // the missing rows made up
    };
    for (const auto& c : cases) {
        const std::string jpeg = TestPicture(c.jpeg);
        const std::vector<std::string> whole = RowsAfterSkipping(jpeg, c.output, 0);
        ASSERT_FALSE(whole.empty()) << c.jpeg;
        for (uint32_t skipped = 1; skipped < whole.size(); ++skipped) {
            SCOPED_TRACE(std::string(c.jpeg) + " from row " + std::to_string(skipped));
            const std::vector<std::string> rest = RowsAfterSkipping(jpeg, c.output, skipped);
            ASSERT_EQ(rest.size(), whole.size() - skipped);
            for (size_t y = 0; y < rest.size(); ++y) ASSERT_EQ(rest[y], whole[skipped + y]) << "row " << skipped + y;
        }
    }
}

TEST(JpegDecoderSkip, OnlyABaselineFileIsOneScan) {
    const struct {
        const char* jpeg;
        bool singleScan;
    } cases[] = {
        {"colour.jpg", true},
        {"grey.jpg", true},
        {"cmyk.jpg", true},
        {"colour-progressive.jpg", false},
    };
    for (const auto& c : cases) {
        const std::string jpeg = TestPicture(c.jpeg);
        JpegDecoder decoder(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size());
        decoder.ReadHeader();
        EXPECT_EQ(decoder.IsSingleScan(), c.singleScan) << c.jpeg;
    }
}

}  // namespace
