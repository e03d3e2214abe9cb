// TImageList: images of one size in a system image list, made when first
// needed and destroyed with the component. Changing the size empties it.
#pragma once

#include "platform/icons.h"
#include "vcl/component.h"
#include "vcl/graphics.h"

namespace vcl {

class TImageList : public TComponent {
public:
    // On the current platform's icons.
    explicit TImageList(TComponent* owner);
    TImageList(TComponent* owner, platform::Icons& icons) : TComponent(owner), icons_(icons) {}
    ~TImageList() override;
    const char* ClassName() const override { return "TImageList"; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetWidth(int width);
    void SetHeight(int height);
    // The system's list (ILC_COLOR24 | ILC_MASK), made now if it isn't yet; 0 when that fails.
    platform::ImageListHandle Handle();

    int Count() const;
    // The new image's index; -1 when the icon is empty or the list refuses it.
    int AddIcon(const TIcon& icon);
    // Gives `icon` a new image of its own, a copy of image `index`; leaves
    // it alone when the list has no such image.
    void GetIcon(int index, TIcon& icon) const;

    void SetProperty(const std::string& name, const design::Value& value, design::Binder& binder) override;

private:
    void Resize(int width, int height);

    platform::Icons& icons_;
    int width_ = 16;
    int height_ = 16;
    platform::ImageListHandle handle_ = 0;
};

}  // namespace vcl
