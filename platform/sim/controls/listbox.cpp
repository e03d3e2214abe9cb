// The simulated LISTBOX class, as far as the program's picture list uses it:
// strings added in order, the caret, the extended selection that the user's
// clicks and arrow keys make, the top row and the item under a point.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/sim/controls/control.h"
#include "platform/sim/misuse.h"

namespace sim {

using namespace platform;

namespace {

constexpr int kDefaultItemHeight = 13;  // the system font's line on a 96 dpi screen

class ListBox : public Control {
public:
    // The picture list's styles: an extended selection that notifies its parent.
    bool ModelsStyle(uint32_t style) const override {
        const uint32_t required = kLbsNotify | kLbsExtendedSel;
        const uint32_t allowed = required | kLbsHasStrings | kLbsNoIntegralHeight;
        return (style & required) == required && (style & 0xFFFF & ~allowed) == 0;
    }

    std::optional<LResult> Proc(SimWindowManager& wm, WindowHandle self, uint32_t message, WParam wParam,
                                LParam lParam) override {
        const int count = static_cast<int>(items_.size());
        const int index = static_cast<int>(static_cast<intptr_t>(wParam));
        switch (message) {
            case kLbAddString:
                return Add(wm, TextAt(lParam));
            case kLbResetContent:
                items_.clear();
                top_ = caret_ = anchor_ = 0;
                return 0;
            case kLbGetCount:
                return count;
            case kLbGetText:
                if (index < 0 || index >= count) return kLbErr;
                return CopyOut(items_[index].text, lParam);
            case kLbGetTextLen:
                if (index < 0 || index >= count) return kLbErr;
                return static_cast<LResult>(items_[index].text.size());
            case kLbGetCaretIndex:
                return caret_;
            case kLbSetCaretIndex:
                // An index outside the list is refused and changes nothing.
                if (index < 0 || index >= count) return kLbErr;
                caret_ = index;
                ShowCaret(wm, self);
                return 0;
            case kLbGetTopIndex:
                return top_;
            case kLbSetItemHeight: {
                // Windows documents rows of at most 255 pixels, which Wine
                // doesn't enforce; the program's rows are 13.
                const int height = LoWord(static_cast<uintptr_t>(lParam));
                if (height < 1 || height > 255) {
                    ReportMisuse("LB_SETITEMHEIGHT of " + std::to_string(height) +
                                 " pixels, which the simulated list box doesn't model");
                    return 0;
                }
                itemHeight_ = height;
                return 0;
            }
            case kLbItemFromPoint:
                return ItemFromPoint(wm, self, XFromLParam(lParam), YFromLParam(lParam));
            case kWmLButtonDown:
                if (wm.GetFocus() != self) wm.SetFocus(self);
                return ButtonDown(wm, self, static_cast<uint32_t>(wParam), YFromLParam(lParam));
            case kWmMouseMove:
                if (captured_) {
                    const int at = ItemAt(YFromLParam(lParam));
                    if (at >= 0) MoveCaret(at);
                }
                return 0;
            case kWmLButtonUp:
                if (captured_) {
                    captured_ = false;
                    if (!items_.empty()) wm.NotifyParent(self, kLbnSelChange);
                }
                return 0;
            case kWmKeyDown:
                return KeyDown(wm, self, static_cast<uint32_t>(wParam));
            case kWmChar:
                // A typed character moves the caret to the next entry that
                // starts with it; the program's list is never typed into.
                if (wParam == '\t' || wParam == '\r' || wParam == 0x1B) return 0;
                ReportMisuse("WM_CHAR " + std::to_string(wParam) +
                             " in a list box (its search as you type), which the simulated list box doesn't model");
                return 0;
            default:
                return std::nullopt;
        }
    }

    std::vector<int> Selection() const override {
        std::vector<int> selected;
        for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
            if (items_[i].selected) selected.push_back(i);
        }
        return selected;
    }

private:
    struct Item {
        std::string text;
        bool selected = false;
    };

    LResult Add(SimWindowManager& wm, const std::string& text) {
        if (wm.StringMemoryExhausted()) return kLbErrSpace;
        items_.push_back(Item{text, false});
        return static_cast<LResult>(items_.size() - 1);
    }

    int Rows(SimWindowManager& wm, WindowHandle self) const {
        Rect client;
        wm.GetClientRect(self, client);
        return std::max(1, itemHeight_ > 0 ? client.bottom / itemHeight_ : 1);
    }

    void ShowCaret(SimWindowManager& wm, WindowHandle self) {
        const int rows = Rows(wm, self);
        if (caret_ < top_) top_ = caret_;
        if (caret_ >= top_ + rows) top_ = caret_ - rows + 1;
    }

    // The item at a client y, or -1 below the last one.
    int ItemAt(int32_t y) const {
        if (itemHeight_ <= 0) return -1;
        const int index = y < 0 ? top_ - 1 : top_ + y / itemHeight_;
        if (index < 0) return 0;
        if (index >= static_cast<int>(items_.size())) return -1;
        return index;
    }

    // Outside the client area, or below the last item, the high word is 1
    // and the low word the nearest item.
    LResult ItemFromPoint(SimWindowManager& wm, WindowHandle self, int32_t x, int32_t y) const {
        Rect client;
        wm.GetClientRect(self, client);
        bool hit = true;
        if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) {
            x = std::max(0, std::min(x, client.right - 1));
            y = std::max(0, std::min(y, client.bottom - 1));
            hit = false;
        }
        int index = ItemAt(y);
        if (index == -1) {
            index = static_cast<int>(items_.size()) - 1;
            hit = false;
        }
        return static_cast<LResult>(MakeLong(static_cast<uint32_t>(index), hit ? 0 : 1));
    }

    // The selection runs from the anchor to the caret.
    void MoveCaret(int index) {
        caret_ = index;
        const int from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
        for (int i = 0; i < static_cast<int>(items_.size()); ++i) items_[i].selected = i >= from && i <= to;
    }

    // A click moves the anchor unless shift is held; with control it toggles
    // one item and leaves the others selected.
    LResult ButtonDown(SimWindowManager& wm, WindowHandle self, uint32_t keys, int32_t y) {
        const int index = ItemAt(y);
        if (index < 0) return 0;
        captured_ = true;
        if (!(keys & kMkShift)) anchor_ = index;
        if (keys & kMkControl) {
            caret_ = index;
            items_[index].selected = !items_[index].selected;
        } else {
            MoveCaret(index);
        }
        ShowCaret(wm, self);
        return 0;
    }

    LResult KeyDown(SimWindowManager& wm, WindowHandle self, uint32_t key) {
        const int count = static_cast<int>(items_.size());
        if (count == 0) return 0;
        int caret = -1;
        switch (key) {
            case kVkUp:
                caret = std::max(0, caret_ - 1);
                break;
            case kVkDown:
                caret = std::min(count - 1, caret_ + 1);
                break;
            case kVkHome:
                caret = 0;
                break;
            case kVkEnd:
                caret = count - 1;
                break;
            case kVkTab:
            case kVkReturn:
            case kVkEscape:
            case kVkShift:
            case kVkControl:
                return 0;  // a list box does nothing with these
            default:
                // Page Up/Down, Space, Left/Right and the rest move or select on Windows.
                ReportMisuse("WM_KEYDOWN of key " + std::to_string(key) +
                             " in a list box, which the simulated list box doesn't model");
                return 0;
        }
        if (!wm.IsKeyDown(kVkShift)) anchor_ = caret;
        MoveCaret(caret);
        ShowCaret(wm, self);
        wm.NotifyParent(self, kLbnSelChange);
        return 0;
    }

    std::vector<Item> items_;
    int top_ = 0;
    int caret_ = 0;
    int anchor_ = 0;
    int itemHeight_ = kDefaultItemHeight;
    bool captured_ = false;
};

}  // namespace

std::unique_ptr<Control> MakeListBox() { return std::make_unique<ListBox>(); }

}  // namespace sim
