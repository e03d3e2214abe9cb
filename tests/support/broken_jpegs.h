// JPEG files broken on purpose, made from the test pictures, for the tests
// of what the preview, the conversion and the rotation do with them.
#pragma once

#include <string>

#include "tests/support/jpeg_size_claim.h"

namespace testing_support {

// A progressive JPEG whose headers read but whose second scan the decoder
// rejects (Ss after Se: no valid progression): it passes the preview's load
// and fails once its pixels are decoded, at the first drawing or in the
// conversion.
std::string BadSecondScan();

// A progressive JPEG whose headers claim 20000 x 20000: its coefficients
// would take more memory than the decoder is allowed, a limit a real
// high-resolution export can meet too.
std::string TooBigToDecode();

}  // namespace testing_support
