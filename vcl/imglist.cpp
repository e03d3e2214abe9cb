// The image list's system list: made at its first use in the list's size, and made afresh,
// empty, when the size changes.
#include "vcl/imglist.h"

#include "vcl/controls.h"
#include "vcl/design_binder.h"

namespace vcl {

TImageList::TImageList(TComponent* owner) : TComponent(owner), icons_(CurrentPlatform().icons) {}

TImageList::~TImageList() {
    if (handle_) icons_.ImageListDestroy(handle_);
}

void TImageList::SetWidth(int width) { Resize(width, height_); }
void TImageList::SetHeight(int height) { Resize(width_, height); }

// The list's images have its size, so a new size starts a new, empty list.
void TImageList::Resize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (handle_) icons_.ImageListDestroy(handle_);
    handle_ = 0;
}

platform::ImageListHandle TImageList::Handle() {
    if (!handle_) handle_ = icons_.ImageListCreate(width_, height_, platform::kIlcColor24 | platform::kIlcMask, 4, 4);
    return handle_;
}

int TImageList::Count() const { return handle_ ? icons_.ImageListGetImageCount(handle_) : 0; }

int TImageList::AddIcon(const TIcon& icon) {
    if (icon.Empty() || !Handle()) return -1;
    return icons_.ImageListAddIcon(handle_, icon.Handle());
}

void TImageList::GetIcon(int index, TIcon& icon) const {
    if (index < 0 || index >= Count()) return;
    icon.SetHandle(icons_.ImageListGetIcon(handle_, index, platform::kIldNormal), true);
}

void TImageList::SetProperty(const std::string& name, const design::Value& v, design::Binder& binder) {
    if (name == "Width")
        SetWidth(v.AsInteger());
    else if (name == "Height")
        SetHeight(v.AsInteger());
    else
        TComponent::SetProperty(name, v, binder);
}

}  // namespace vcl
