// Icons made from .ico files, and comctl32's image lists.
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "formats/byte_order.h"
#include "formats/ico_file.h"
#include "platform/win32/win32_icons.h"

namespace platform::win32 {

using formats::IcoEntry;
using formats::ReadIcoDirectory;

namespace {

HICON I(IconHandle icon) { return reinterpret_cast<HICON>(icon); }
HIMAGELIST L(ImageListHandle list) { return reinterpret_cast<HIMAGELIST>(list); }

// A resource's icon group (GRPICONDIR) listing the file's entries, entry i
// under the id i + 1: what LookupIconIdFromDirectoryEx chooses among.
std::vector<BYTE> GroupDirectory(const std::vector<IcoEntry>& entries) {
    std::vector<BYTE> group;
    formats::AppendLe(group, 0, 2);
    formats::AppendLe(group, 1, 2);
    formats::AppendLe(group, static_cast<uint32_t>(entries.size()), 2);
    for (size_t i = 0; i < entries.size(); ++i) {
        const IcoEntry& e = entries[i];
        formats::AppendLe(group, static_cast<uint32_t>(e.width & 0xFF), 1);
        formats::AppendLe(group, static_cast<uint32_t>(e.height & 0xFF), 1);
        formats::AppendLe(group, e.colorCount, 1);
        formats::AppendLe(group, 0, 1);
        formats::AppendLe(group, e.planes, 2);
        formats::AppendLe(group, e.bitCount, 2);
        formats::AppendLe(group, e.size, 4);
        formats::AppendLe(group, static_cast<uint32_t>(i + 1), 2);
    }
    return group;
}

}  // namespace

// Windows picks the entry as it would from the program's own icon group:
// the system's large icon size, in the screen's colours.
IconHandle Win32Icons::CreateIconFromIcoFile(const std::string& bytes) {
    const auto entries = ReadIcoDirectory(bytes);
    if (!entries) return 0;
    std::vector<BYTE> group = GroupDirectory(*entries);
    const int size = GetSystemMetrics(SM_CXICON);
    const int id = LookupIconIdFromDirectoryEx(group.data(), TRUE, size, size, LR_DEFAULTCOLOR);
    if (id < 1 || static_cast<size_t>(id) > entries->size()) return 0;
    const IcoEntry& chosen = (*entries)[static_cast<size_t>(id) - 1];
    // The API takes a non-const pointer but only reads.
    std::vector<BYTE> image(bytes.begin() + chosen.offset, bytes.begin() + chosen.offset + chosen.size);
    return reinterpret_cast<IconHandle>(
        CreateIconFromResourceEx(image.data(), chosen.size, TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR));
}

IconHandle Win32Icons::CopyIcon(IconHandle icon) { return reinterpret_cast<IconHandle>(::CopyIcon(I(icon))); }

bool Win32Icons::DestroyIcon(IconHandle icon) { return ::DestroyIcon(I(icon)) != FALSE; }

ImageListHandle Win32Icons::ImageListCreate(int width, int height, uint32_t flags, int initial, int grow) {
    return reinterpret_cast<ImageListHandle>(ImageList_Create(width, height, flags, initial, grow));
}

int Win32Icons::ImageListAddIcon(ImageListHandle list, IconHandle icon) {
    return ImageList_ReplaceIcon(L(list), -1, I(icon));
}

int Win32Icons::ImageListGetImageCount(ImageListHandle list) { return ImageList_GetImageCount(L(list)); }

IconHandle Win32Icons::ImageListGetIcon(ImageListHandle list, int index, uint32_t style) {
    return reinterpret_cast<IconHandle>(ImageList_GetIcon(L(list), index, style));
}

bool Win32Icons::ImageListDestroy(ImageListHandle list) { return ImageList_Destroy(L(list)) != FALSE; }

}  // namespace platform::win32
