// A JPEG whose frame header claims another size than its pixels: how a few
// hundred bytes make the decoder plan for a giant. Plain bytes, no decoder.
#pragma once

#include <cstddef>
#include <string>

namespace testing_support {

// Where the first frame header (an SOFn marker) starts, or std::string::npos
// when the markers before the scan hold none.
size_t FrameHeaderAt(const std::string& jpeg);

// `jpeg` with its first frame header's width and height set to these;
// every other byte is kept. Throws std::invalid_argument without a frame header.
std::string ClaimingSize(const std::string& jpeg, int width, int height);

}  // namespace testing_support
