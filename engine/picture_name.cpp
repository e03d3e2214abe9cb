#include "engine/picture_name.h"

namespace engine {

std::string ExtensionOf(const std::string& name) {
    size_t last = name.find_last_of(".\\:");
    if (last == std::string::npos || name[last] != '.') return std::string();
    return name.substr(last);
}

bool IsPictureName(const std::string& name) {
    std::string ext = ExtensionOf(name);
    return ext == ".bmp" || ext == ".jpg" || ext == ".jpeg";
}

bool IsJpegPath(const std::string& path) {
    std::string ext = ExtensionOf(path);
    return ext == ".jpg" || ext == ".jpeg";
}

}  // namespace engine
