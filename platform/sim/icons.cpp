// The simulated icons and image lists, with the image an .ico file's bytes
// give and the copies image lists keep.
#include "platform/sim/icons.h"

#include <cstdlib>
#include <string>

#include "formats/ico_file.h"
#include "platform/sim/misuse.h"

namespace sim {

using namespace platform;
using formats::IcoEntry;
using formats::ReadIcoDirectory;

namespace {

constexpr int kLargeIconSize = 32;  // SM_CXICON

// An image's data is a BITMAPINFOHEADER or a PNG file, as Windows takes them.
bool HoldsImage(const std::string& bytes, const IcoEntry& e) {
    static const char kPng[] = "\x89PNG\r\n\x1a\n";
    if (e.size >= 8 && bytes.compare(e.offset, 8, kPng, 8) == 0) return true;
    return e.size >= 40 && formats::ReadLe32(bytes, e.offset) == 40;
}

// Closest to the large icon size; among those, the most colours.
const IcoEntry& BestEntry(const std::vector<IcoEntry>& entries) {
    const IcoEntry* best = &entries.front();
    for (const IcoEntry& e : entries) {
        const int distance = std::abs(e.width - kLargeIconSize);
        const int bestDistance = std::abs(best->width - kLargeIconSize);
        if (distance < bestDistance || (distance == bestDistance && e.bitCount > best->bitCount)) best = &e;
    }
    return *best;
}

// A call given a handle it may not take: one that isn't a live icon (never
// made, or destroyed already), or a shared icon that was destroyed.
void ReportIconMisuse(const std::string& call, IconHandle icon, bool shared) {
    ReportMisuse(call + " given " + std::to_string(icon) + (shared ? ", a shared icon" : ", which is no live icon"));
}

}  // namespace

IconHandle SimIcons::NewIcon(SimIcon icon) {
    const IconHandle handle = nextIcon_;
    nextIcon_ += 4;
    icons_[handle] = std::move(icon);
    return handle;
}

// The image behind a handle a call was given; null, and a misuse reported,
// when the handle is no live icon. Shared icons have no record here.
const SimIcons::SimIcon* SimIcons::IconImage(IconHandle icon, const char* call) {
    static const SimIcon kShared{kLargeIconSize, kLargeIconSize, std::nullopt};
    auto it = icons_.find(icon);
    if (it != icons_.end()) return &it->second;
    if (isSharedIcon_ && isSharedIcon_(icon)) return &kShared;
    ReportIconMisuse(call, icon, false);
    return nullptr;
}

bool SimIcons::CheckIcon(IconHandle icon, const char* call) { return IconImage(icon, call) != nullptr; }

IconHandle SimIcons::CreateIconFromIcoFile(const std::string& bytes) {
    const auto entries = ReadIcoDirectory(bytes);
    if (!entries) return 0;
    const IcoEntry& best = BestEntry(*entries);
    if (!HoldsImage(bytes, best)) return 0;
    return NewIcon({best.width, best.height, std::nullopt});
}

IconHandle SimIcons::CopyIcon(IconHandle icon) {
    const SimIcon* image = IconImage(icon, "CopyIcon");
    return image ? NewIcon(*image) : 0;
}

bool SimIcons::DestroyIcon(IconHandle icon) {
    if (icons_.erase(icon)) return true;
    ReportIconMisuse("DestroyIcon", icon, isSharedIcon_ && isSharedIcon_(icon));
    return false;
}

std::optional<ImageListImage> SimIcons::IconSource(IconHandle icon) const {
    auto it = icons_.find(icon);
    return it == icons_.end() ? std::nullopt : it->second.source;
}

std::optional<Point> SimIcons::IconSize(IconHandle icon) const {
    auto it = icons_.find(icon);
    if (it == icons_.end()) return std::nullopt;
    return Point{it->second.width, it->second.height};
}

ImageListHandle SimIcons::ImageListCreate(int width, int height, uint32_t, int, int) {
    if (width <= 0 || height <= 0) return 0;
    const ImageListHandle list = nextImageList_;
    nextImageList_ += 4;
    imageLists_[list] = SimImageList{width, height, {}};
    return list;
}

// The list keeps its own copy of the image, at its own size; the caller
// still owns the icon it passed.
int SimIcons::ImageListAddIcon(ImageListHandle list, IconHandle icon) {
    auto it = imageLists_.find(list);
    if (it == imageLists_.end()) return -1;
    if (!IconImage(icon, "ImageListAddIcon")) return -1;
    SimImageList& images = it->second;
    images.images.push_back({images.width, images.height, std::nullopt});
    return static_cast<int>(images.images.size()) - 1;
}

int SimIcons::ImageListGetImageCount(ImageListHandle list) {
    auto it = imageLists_.find(list);
    return it == imageLists_.end() ? 0 : static_cast<int>(it->second.images.size());
}

IconHandle SimIcons::ImageListGetIcon(ImageListHandle list, int index, uint32_t) {
    auto it = imageLists_.find(list);
    if (it == imageLists_.end() || index < 0 || index >= static_cast<int>(it->second.images.size())) return 0;
    SimIcon icon = it->second.images[static_cast<size_t>(index)];
    icon.source = ImageListImage{list, index};
    return NewIcon(icon);
}

bool SimIcons::ImageListDestroy(ImageListHandle list) { return imageLists_.erase(list) != 0; }

}  // namespace sim
