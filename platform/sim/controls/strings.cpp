// The string handling that the simulated list, combo and edit controls share.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/sim/controls/control.h"

namespace sim {

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    // The length test must come first, since std::equal reads as many characters of the text as
    // the prefix has. An empty prefix matches every text.
    return prefix.size() <= text.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](unsigned char a, unsigned char b) { return std::toupper(a) == std::toupper(b); });
}

std::string TextAt(LParam lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    // Building a std::string from a null pointer is undefined, hence the test.
    return text ? std::string(text) : std::string();
}

LResult CopyOut(const std::string& text, LParam lParam) {
    char* out = reinterpret_cast<char*>(lParam);
    // The caller's buffer needs size() + 1 bytes; a null one just gets the length back.
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return static_cast<LResult>(text.size());
}

}  // namespace sim
