// The simulated LISTBOX class: strings, the caret, single and extended
// selection, the item under a point, and the user's clicks and arrow keys.
#include <algorithm>
#include <vector>

#include "platform/sim/controls/control.h"

namespace sim {

using namespace platform;

namespace {

constexpr int kDefaultItemHeight = 13;  // the system font's line on a 96 dpi screen

class ListBox : public Control {
public:
    LResult Proc(SimWindowManager& wm, WindowHandle self, uint32_t message, WParam wParam, LParam lParam) override {
        const uint32_t style = wm.Style(self);
        const bool multi = (style & (kLbsExtendedSel | kLbsMultipleSel)) != 0;
        const int count = static_cast<int>(items_.size());
        const int index = static_cast<int>(static_cast<intptr_t>(wParam));
        switch (message) {
            case kLbAddString:
            case kLbInsertString:
                return Insert(wm, self, message == kLbAddString ? -1 : index, TextAt(lParam), style);
            case kLbDeleteString:
                if (index < 0 || index >= count) return kLbErr;
                items_.erase(items_.begin() + index);
                if (caret_ > index || caret_ >= static_cast<int>(items_.size())) caret_ = std::max(0, caret_ - 1);
                if (selected_ == index) selected_ = -1;
                if (selected_ > index) --selected_;
                top_ = std::min(top_, std::max(0, static_cast<int>(items_.size()) - 1));
                return static_cast<LResult>(items_.size());
            case kLbResetContent:
                items_.clear();
                top_ = caret_ = anchor_ = 0;
                selected_ = -1;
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
                if (style & kLbsNoSel) return kLbErr;
                if (index < 0 || index >= count) return kLbErr;
                caret_ = index;
                ShowCaret(wm, self);
                return 0;
            case kLbGetTopIndex:
                return top_;
            case kLbSetTopIndex:
                if (index < 0 || (index >= count && count > 0)) return kLbErr;
                top_ = std::min(index, std::max(0, count - Rows(wm, self)));
                return 0;
            case kLbSetSel:
                if (!multi) return kLbErr;
                if (lParam == -1) {
                    for (auto& item : items_) item.selected = wParam != 0;
                    return 0;
                }
                if (lParam < 0 || lParam >= count) return kLbErr;
                items_[static_cast<size_t>(lParam)].selected = wParam != 0;
                if (wParam) {
                    anchor_ = static_cast<int>(lParam);
                    caret_ = static_cast<int>(lParam);
                }
                return 0;
            case kLbGetSel:
                if (index < 0 || index >= count) return kLbErr;
                return multi ? items_[index].selected : (index == selected_);
            case kLbGetSelCount:
                if (!multi) return kLbErr;
                return std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; });
            case kLbGetSelItems: {
                if (!multi) return kLbErr;
                int* out = reinterpret_cast<int*>(lParam);
                int n = 0;
                for (int i = 0; i < count && n < index; ++i) {
                    if (items_[i].selected) out[n++] = i;
                }
                return n;
            }
            case kLbSetCurSel:
                if (multi) return kLbErr;
                selected_ = (index >= 0 && index < count) ? index : -1;
                if (selected_ >= 0) caret_ = selected_;
                return selected_ >= 0 ? selected_ : kLbErr;
            case kLbGetCurSel:
                if (!multi) return selected_;
                return count ? caret_ : kLbErr;
            case kLbFindString: {
                if (count == 0) return kLbErr;
                const std::string prefix = TextAt(lParam);
                const int start = (index < 0 || index >= count) ? -1 : index;
                for (int step = 1; step <= count; ++step) {
                    const int i = (start + step) % count;
                    if (StartsWithIgnoringCase(items_[i].text, prefix)) return i;
                }
                return kLbErr;
            }
            case kLbSetItemHeight: {
                const int height = LoWord(static_cast<uintptr_t>(lParam));
                if (height > 255) return kLbErr;
                itemHeight_ = height;
                return 0;
            }
            case kLbGetItemHeight:
                return itemHeight_;
            case kLbItemFromPoint:
                return ItemFromPoint(wm, self, XFromLParam(lParam), YFromLParam(lParam));
            case kWmLButtonDown:
                if (wm.GetFocus() != self) wm.SetFocus(self);
                return ButtonDown(wm, self, static_cast<uint32_t>(wParam), YFromLParam(lParam), style);
            case kWmMouseMove:
                if (captured_ && (style & kLbsExtendedSel)) {
                    const int at = ItemAt(YFromLParam(lParam));
                    if (at >= 0) MoveCaret(at, style);
                }
                return 0;
            case kWmLButtonUp:
                if (captured_) {
                    captured_ = false;
                    if ((style & kLbsNotify) && !items_.empty()) wm.NotifyParent(self, kLbnSelChange);
                }
                return 0;
            case kWmLButtonDblClk:
                if (style & kLbsNotify) wm.NotifyParent(self, kLbnDblClk);
                return 0;
            case kWmKeyDown:
                return KeyDown(wm, self, static_cast<uint32_t>(wParam), style);
            case kWmSetFocus:
                if (style & kLbsNotify) wm.NotifyParent(self, kLbnSetFocus);
                return 0;
            case kWmKillFocus:
                if (style & kLbsNotify) wm.NotifyParent(self, kLbnKillFocus);
                return 0;
            default:
                return wm.DefWindowProc(self, message, wParam, lParam);
        }
    }

private:
    struct Item {
        std::string text;
        bool selected = false;
    };

    LResult Insert(SimWindowManager& wm, WindowHandle self, int index, const std::string& text, uint32_t style) {
        if (wm.StringAddsFail()) {
            wm.NotifyParent(self, kLbnErrSpace);
            return kLbErrSpace;
        }
        const int count = static_cast<int>(items_.size());
        if (index < 0 || index > count) {
            if (index >= 0) return kLbErr;
            index = count;
            if (style & kLbsSort) {
                index = 0;
                while (index < count && !LessIgnoringCase(text, items_[index].text)) ++index;
            }
        }
        items_.insert(items_.begin() + index, Item{text, false});
        if (items_.size() > 1 && index <= caret_) ++caret_;
        if (selected_ >= index) ++selected_;
        return index;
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
        int index = top_;
        if (y < 0) {
            index = top_ - 1;
        } else {
            index += y / itemHeight_;
        }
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

    void SelectRange(int from, int to) {
        if (from > to) std::swap(from, to);
        for (int i = 0; i < static_cast<int>(items_.size()); ++i) items_[i].selected = i >= from && i <= to;
    }

    void MoveCaret(int index, uint32_t style) {
        caret_ = index;
        if (style & kLbsExtendedSel) SelectRange(anchor_, caret_);
    }

    LResult ButtonDown(SimWindowManager& wm, WindowHandle self, uint32_t keys, int32_t y, uint32_t style) {
        const int index = ItemAt(y);
        if (index < 0) return 0;
        captured_ = true;
        if (style & (kLbsExtendedSel | kLbsMultipleSel)) {
            if (!(keys & kMkShift)) anchor_ = index;
            if ((keys & kMkControl) || (style & kLbsMultipleSel)) {
                caret_ = index;
                items_[index].selected = !items_[index].selected;
            } else {
                MoveCaret(index, style);
            }
        } else {
            caret_ = selected_ = index;
        }
        ShowCaret(wm, self);
        return 0;
    }

    LResult KeyDown(SimWindowManager& wm, WindowHandle self, uint32_t key, uint32_t style) {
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
            default:
                return 0;
        }
        if ((style & kLbsExtendedSel) && !wm.KeyDown(kVkShift)) anchor_ = caret;
        if (style & (kLbsExtendedSel | kLbsMultipleSel)) {
            MoveCaret(caret, style);
        } else {
            caret_ = selected_ = caret;
        }
        ShowCaret(wm, self);
        if (style & kLbsNotify) wm.NotifyParent(self, kLbnSelChange);
        return 0;
    }

    std::vector<Item> items_;
    int top_ = 0;
    int caret_ = 0;
    int anchor_ = 0;
    int selected_ = -1;  // single-selection lists
    int itemHeight_ = kDefaultItemHeight;
    bool captured_ = false;
};

}  // namespace

std::unique_ptr<Control> MakeListBox() { return std::make_unique<ListBox>(); }

}  // namespace sim
