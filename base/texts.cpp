// The class library's small text rules: the error box's full stop, a whole number read
// from a text, a spin edit's value kept in its bounds, and the menus' automatic access keys.
#include "base/texts.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>

namespace base {

// Small rules on texts and numbers that keep no state between calls. The menu keys take two passes
// over the captions: the first gathers the keys already marked, the second has KeyPosition choose
// one for each remaining caption. Keys are compared in upper case.
std::string ErrorBoxText(const std::string& message) {
    // Compared unsigned, so that bytes from 128 up, such as accented letters, count as after "."
    // (46). "!" (33) gets no full stop, "?" (63) does.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + ".";
    return message;
}

int StrToIntDef(const std::string& text, int fallback) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const char* start = text.c_str() + i;
    if (*start == '\0') return fallback;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    // strtol stops at the first character it can't use, so "12a" is refused by *end. The INT
    // limits matter where long has 64 bits, ERANGE where it has 32. strtol would also skip a
    // leading tab, which isspace refuses.
    if (end == start || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX ||
        std::isspace(static_cast<unsigned char>(*start)))
        return fallback;
    return static_cast<int>(value);
}

int SpinCheckValue(int value, int minValue, int maxValue) {
    if (minValue == maxValue) return value;
    if (value < minValue) return minValue;
    if (value > maxValue) return maxValue;
    return value;
}

namespace {

char KeyOf(const std::string& caption) {
    const size_t amp = caption.find('&');
    if (amp == std::string::npos || amp + 1 >= caption.size()) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[amp + 1])));
}

// Where the access key goes: a free word start first, then any free letter.
size_t KeyPosition(const std::string& caption, const std::set<char>& taken) {
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < caption.size(); ++i) {
            const auto c = static_cast<unsigned char>(caption[i]);
            const bool wordStart = i == 0 || caption[i - 1] == ' ';
            // With S taken, "Save" finds no free word start in pass 0, and pass 1 gives the "a".
            if (std::isalnum(c) && (pass == 1 || wordStart) && !taken.count(static_cast<char>(std::toupper(c))))
                return i;
        }
    }
    return std::string::npos;
}

}  // namespace

std::vector<std::string> WithAutomaticHotkeys(const std::vector<std::string>& captions) {
    std::set<char> taken;
    // Gathered from all captions beforehand, so that an earlier caption can't be given a key that
    // a later one carries.
    for (const auto& c : captions)
        if (char k = KeyOf(c)) taken.insert(k);
    std::vector<std::string> result;
    for (const auto& caption : captions) {
        if (KeyOf(caption) || caption.empty() || caption == "-") {
            result.push_back(caption);
            continue;
        }
        const size_t at = KeyPosition(caption, taken);
        if (at == std::string::npos) {
            result.push_back(caption);
            continue;
        }
        // Taken at once, for the captions that follow: "Open", "Options" become "&Open",
        // "O&ptions".
        taken.insert(static_cast<char>(std::toupper(static_cast<unsigned char>(caption[at]))));
        result.push_back(caption.substr(0, at) + "&" + caption.substr(at));
    }
    return result;
}

}  // namespace base
