// The simulated icons and image lists: handles with the image each stands
// for, counted so that tests catch leaks, and every use of a handle that
// isn't a live icon reported as a misuse. They need no window.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/icons.h"

namespace sim {

// The image of an image list that an icon was taken from.
struct ImageListImage {
    platform::ImageListHandle list;
    int index;
};

class SimIcons : public platform::Icons {
public:
    SimIcons() = default;
    SimIcons(const SimIcons&) = delete;
    SimIcons& operator=(const SimIcons&) = delete;

    platform::IconHandle CreateIconFromIcoFile(const std::string& bytes) override;
    platform::IconHandle CopyIcon(platform::IconHandle icon) override;
    bool DestroyIcon(platform::IconHandle icon) override;
    platform::ImageListHandle ImageListCreate(int width, int height, uint32_t flags, int initial, int grow) override;
    int ImageListAddIcon(platform::ImageListHandle list, platform::IconHandle icon) override;
    int ImageListGetImageCount(platform::ImageListHandle list) override;
    platform::IconHandle ImageListGetIcon(platform::ImageListHandle list, int index, uint32_t style) override;
    bool ImageListDestroy(platform::ImageListHandle list) override;

    // --- reading back ----------------------------------------------------------------
    // Icons made (CreateIconFromIcoFile, CopyIcon, ImageListGetIcon) and not destroyed.
    size_t LiveIcons() const { return icons_.size(); }
    // The image list image an icon was taken from (ImageListGetIcon, or a
    // copy of such an icon); nullopt for any other icon.
    std::optional<ImageListImage> IconSource(platform::IconHandle icon) const;
    // The (width, height) of a live icon's image; nullopt for other handles.
    std::optional<platform::Point> IconSize(platform::IconHandle icon) const;
    size_t LiveImageLists() const { return imageLists_.size(); }

    // --- set-up ------------------------------------------------------------------------
    // Tells the icons that the resources hand out (shared, never destroyed)
    // from handles that were never icons.
    void SetSharedIcons(std::function<bool(platform::IconHandle)> isShared) { isSharedIcon_ = std::move(isShared); }

    // --- for the shell -----------------------------------------------------------------
    // Whether `call` may take the handle: a live icon or a shared one. Any
    // other handle is reported as a misuse of `call` (misuse.h).
    bool CheckIcon(platform::IconHandle icon, const char* call);

private:
    struct SimIcon {
        int width = 0;
        int height = 0;
        std::optional<ImageListImage> source;
    };
    struct SimImageList {
        int width = 0;
        int height = 0;
        std::vector<SimIcon> images;
    };
    platform::IconHandle NewIcon(SimIcon icon);
    const SimIcon* IconImage(platform::IconHandle icon, const char* call);

    std::map<platform::IconHandle, SimIcon> icons_;
    platform::IconHandle nextIcon_ = 0x200000;
    std::function<bool(platform::IconHandle)> isSharedIcon_;
    std::map<platform::ImageListHandle, SimImageList> imageLists_;
    platform::ImageListHandle nextImageList_ = 0x300000;
};

}  // namespace sim
