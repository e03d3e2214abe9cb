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

// colour.jpg, a baseline JPEG, with a second start-of-image between the end
// of its scan and its end-of-image: every row decodes, and the decoder fails
// only when it reads on to the end of the file ("Erreur JPEG #61").
std::string SecondStartAfterTheScan();

// A progressive JPEG whose headers claim 20000 x 20000: its coefficients
// would take more memory than the decoder is allowed, a limit a real
// high-resolution export can meet too.
std::string TooBigToDecode();

}  // namespace testing_support
