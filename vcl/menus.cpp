// The popup menu: its shown entries with their automatic access keys, tracked at a point,
// and the picked entry's click run once the menu is gone.
#include "vcl/menus.h"

#include <algorithm>

#include "base/texts.h"
#include "vcl/application.h"
#include "vcl/controls.h"
#include "vcl/design_binder.h"

namespace vcl {

using namespace platform;

// Menu and entries point at each other without owning: items_ on one side, menu_ on the other.
// Add, Remove and both destructors keep the two in step, so either side may be destroyed first.
// Popup builds a fresh system menu from the visible entries each time, so changes to captions or
// flags take effect at the next showing.
TMenuItem::~TMenuItem() {
    if (menu_) menu_->Remove(this);
}

void TMenuItem::Click() {
    if (enabled_ && OnClick) OnClick(this);
}

void TMenuItem::SetParentComponent(TComponent* parent) {
    // A parent that is no popup menu is ignored, and the entry then joins no menu.
    if (auto* menu = dynamic_cast<TPopupMenu*>(parent)) menu->Add(this);
}

void TMenuItem::SetProperty(const std::string& name, const design::Value& v, design::Binder& binder) {
    if (name == "Caption")
        caption_ = v.AsString();
    else if (name == "Enabled")
        enabled_ = v.AsBoolean();
    else if (name == "Visible")
        visible_ = v.AsBoolean();
    else if (name == "OnClick")
        OnClick = binder.Notify(v);
    else
        TComponent::SetProperty(name, v, binder);
}

TPopupMenu::~TPopupMenu() {
    // Without this, an entry destroyed later would call Remove on a menu that is gone.
    for (TMenuItem* item : items_) item->menu_ = nullptr;
}

void TPopupMenu::Add(TMenuItem* item) {
    // An entry is in one menu at most; adding it again to its own menu moves it to the end.
    if (item->menu_) item->menu_->Remove(item);
    items_.push_back(item);
    item->menu_ = this;
}

void TPopupMenu::Remove(TMenuItem* item) {
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    item->menu_ = nullptr;
}

std::vector<std::string> TPopupMenu::ShownCaptions() const {
    std::vector<std::string> captions;
    for (const TMenuItem* item : items_)
        if (item->Visible()) captions.push_back(item->Caption());
    return autoHotkeys_ ? base::WithAutomaticHotkeys(captions) : captions;
}

void TPopupMenu::Popup(int x, int y) {
    platform::Menus& menus = CurrentPlatform().menus;
    const MenuHandle menu = menus.CreatePopupMenu();
    if (!menu) return;
    std::vector<TMenuItem*> shown;
    for (TMenuItem* item : items_)
        if (item->Visible()) shown.push_back(item);
    // ShownCaptions filters by the same test in the same order, so captions[i] belongs to
    // shown[i]. Both loops must change together.
    const std::vector<std::string> captions = ShownCaptions();
    // Command numbers start at 1, because with kTpmReturnCmd a result of 0 means nothing was
    // picked. With the second of three entries hidden, the third has number 2 and is found at
    // shown[1].
    for (size_t i = 0; i < shown.size(); ++i)
        menus.AppendMenu(menu, shown[i]->Enabled() ? kMfString : kMfGrayed, i + 1, captions[i]);
    const WindowHandle owner = Application() ? Application()->Handle() : 0;
    const int picked = menus.TrackPopupMenu(menu, kTpmLeftAlign | kTpmRightButton | kTpmReturnCmd, x, y, owner);
    menus.DestroyMenu(menu);
    if (picked > 0 && static_cast<size_t>(picked) <= shown.size()) shown[static_cast<size_t>(picked) - 1]->Click();
}

void TPopupMenu::SetProperty(const std::string& name, const design::Value& v, design::Binder& binder) {
    if (name == "AutoPopup")
        autoPopup_ = v.AsBoolean();
    else if (name == "AutoHotkeys")
        autoHotkeys_ = v.AsIdentifier() != "maManual";
    else
        TComponent::SetProperty(name, v, binder);
}

}  // namespace vcl
