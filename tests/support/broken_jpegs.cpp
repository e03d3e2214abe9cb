// JPEG files broken on purpose, each made by cutting or changing one marker
// of a test picture.
#include "tests/support/broken_jpegs.h"

#include <cstdint>

#include "tests/support/jpeg_size_claim.h"
#include "tests/support/test_host.h"

namespace testing_support {

std::string BadSecondScan() {
    std::string jpeg = TestPicture("colour-progressive.jpg");
    size_t sos = jpeg.find("\xff\xda");
    sos = jpeg.find("\xff\xda", sos + 2);
    const size_t spectral = sos + 5 + 2 * static_cast<uint8_t>(jpeg[sos + 4]);
    jpeg[spectral] = 0x3f;  // Ss after Se
    jpeg[spectral + 1] = 0x01;
    return jpeg;
}

std::string SecondStartAfterTheScan() {
    std::string jpeg = TestPicture("colour.jpg");
    jpeg.insert(jpeg.rfind("\xff\xd9"), "\xff\xd8", 2);
    return jpeg;
}

std::string TooBigToDecode() { return ClaimingSize(TestPicture("colour-progressive.jpg"), 20000, 20000); }

}  // namespace testing_support
