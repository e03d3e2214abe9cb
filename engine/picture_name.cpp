// The extensions that make a file a picture, and those read as JPEG (the short name's
// ".jpe" among them); the file's contents are not looked at here.
#include "engine/picture_name.h"

#include "base/file_utils.h"

namespace engine {

bool IsPictureName(const std::string& name) {
    std::string ext = base::ExtractFileExt(name);
    return ext == ".bmp" || ext == ".jpg" || ext == ".jpeg";
}

// ".jpe" is how a ".jpeg" picture is listed by its short name.
bool IsJpegPath(const std::string& path) {
    std::string ext = base::ExtractFileExt(path);
    return ext == ".jpg" || ext == ".jpeg" || ext == ".jpe";
}

}  // namespace engine
