// .ico files made up for tests: one square 32-bit image per size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Images in the order of `sizes`, every pixel `argb`, the mask all clear.
std::string IcoFile(const std::vector<int>& sizes, uint32_t argb = 0xFF2080C0);

}  // namespace testing_support
