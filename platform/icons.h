// Icons made from .ico files, and comctl32's image lists. One method per
// Windows function; the program's own icons come from resources.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32_constants.h"
#include "platform/win32_types.h"

namespace platform {

class Icons {
public:
    virtual ~Icons() = default;

    // CreateIconFromResourceEx on the image of an .ico file's bytes that suits
    // the system's large icon size best: 0 when the bytes hold no usable icon.
    virtual IconHandle CreateIconFromIcoFile(const std::string& bytes) = 0;
    // CopyIcon; DestroyIcon.
    virtual IconHandle CopyIcon(IconHandle icon) = 0;
    virtual bool DestroyIcon(IconHandle icon) = 0;
    // ImageList_Create, ImageList_ReplaceIcon(list, -1, icon) (the new
    // image's index, -1 on failure), ImageList_GetImageCount,
    // ImageList_GetIcon (a new icon the caller destroys; 0 on failure),
    // ImageList_Destroy.
    virtual ImageListHandle ImageListCreate(int width, int height, uint32_t flags, int initial, int grow) = 0;
    virtual int ImageListAddIcon(ImageListHandle list, IconHandle icon) = 0;
    virtual int ImageListGetImageCount(ImageListHandle list) = 0;
    virtual IconHandle ImageListGetIcon(ImageListHandle list, int index, uint32_t style) = 0;
    virtual bool ImageListDestroy(ImageListHandle list) = 0;
};

}  // namespace platform
