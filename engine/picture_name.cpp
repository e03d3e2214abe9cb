#include "engine/picture_name.h"

#include "vcl/file_utils.h"

namespace engine {

bool IsPictureName(const std::string& name) {
    std::string ext = vcl::ExtractFileExt(name);
    return ext == ".bmp" || ext == ".jpg" || ext == ".jpeg";
}

bool IsJpegPath(const std::string& path) {
    std::string ext = vcl::ExtractFileExt(path);
    return ext == ".jpg" || ext == ".jpeg";
}

}  // namespace engine
