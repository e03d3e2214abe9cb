// The real Windows backend's icons and image lists.
#pragma once

#include "platform/icons.h"

namespace platform::win32 {

// Makes icons from the bytes of an .ico file and keeps them in image lists. The class declares no
// fields and tracks no handles, so the caller ends icons with DestroyIcon and lists with
// ImageListDestroy.
class Win32Icons : public Icons {
public:
    IconHandle CreateIconFromIcoFile(const std::string& bytes) override;
    IconHandle CopyIcon(IconHandle icon) override;
    bool DestroyIcon(IconHandle icon) override;
    ImageListHandle ImageListCreate(int width, int height, uint32_t flags, int initial, int grow) override;
    int ImageListAddIcon(ImageListHandle list, IconHandle icon) override;
    int ImageListGetImageCount(ImageListHandle list) override;
    IconHandle ImageListGetIcon(ImageListHandle list, int index, uint32_t style) override;
    bool ImageListDestroy(ImageListHandle list) override;
};

}  // namespace platform::win32
