// TPopupMenu and its TMenuItem entries: a context menu shown at a point of
// the screen; each entry gets an access key of its own (the automatic mode),
// and the picked entry's click event runs once the menu has closed.
#pragma once

#include <string>
#include <vector>

#include "vcl/component.h"
#include "vcl/events.h"

namespace vcl {

class TPopupMenu;

class TMenuItem : public TComponent {
public:
    using TComponent::TComponent;
    ~TMenuItem() override;
    const char* ClassName() const override { return "TMenuItem"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    bool Enabled() const { return enabled_; }
    bool Visible() const { return visible_; }
    TNotifyEvent OnClick;
    void Click();

    void SetProperty(const std::string& name, const design::Value& value, design::Binder& binder) override;
    void SetParentComponent(TComponent* parent) override;

private:
    friend class TPopupMenu;
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
    TPopupMenu* menu_ = nullptr;
};

class TPopupMenu : public TComponent {
public:
    using TComponent::TComponent;
    ~TPopupMenu() override;
    const char* ClassName() const override { return "TPopupMenu"; }

    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    const std::vector<TMenuItem*>& Items() const { return items_; }
    bool AutoPopup() const { return autoPopup_; }
    // The captions as the menu shows them, access keys marked with "&".
    std::vector<std::string> ShownCaptions() const;

    // Shows the menu with its top left corner at a point of the screen and,
    // once it closes, runs the click event of the entry picked.
    void Popup(int x, int y);

    void SetProperty(const std::string& name, const design::Value& value, design::Binder& binder) override;

private:
    std::vector<TMenuItem*> items_;
    bool autoPopup_ = true;
    bool autoHotkeys_ = true;
};

}  // namespace vcl
