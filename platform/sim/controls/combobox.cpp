// The simulated COMBOBOX class, as the program's folder list uses it: a
// drop-down combo box (CBS_DROPDOWN) whose text is a child EDIT window, as on
// Windows, so that the focus and the typing go to that child; its strings, its
// selection shown in the text, the prefix search, and the user's pick from
// the list, which it tells its parent of. It tells nothing else (focus,
// typing): the program reads the box rather than listen to it.
#include <algorithm>
#include <vector>

#include "platform/sim/controls/control.h"

namespace sim {

using namespace platform;

namespace {

constexpr int kEditId = 1001;          // the edit field's control id on Windows
constexpr int32_t kClosedHeight = 21;  // a closed combo box with the default font

class ComboBox : public Control {
public:
    bool ModelsStyle(uint32_t style) const override {
        return (style & 0x3) == kCbsDropDown && (style & 0xFFFF & ~(0x3u | kCbsAutoHScroll)) == 0;
    }

    std::optional<LResult> Proc(SimWindowManager& wm, WindowHandle self, uint32_t message, WParam wParam,
                                LParam lParam) override {
        const int count = static_cast<int>(items_.size());
        const int index = static_cast<int>(static_cast<intptr_t>(wParam));
        switch (message) {
            case kWmCreate:
                return Create(wm, self);
            case kCbAddString:
                if (wm.StringMemoryExhausted()) return kCbErrSpace;
                items_.push_back(TextAt(lParam));
                return count;
            case kCbDeleteString:
                if (index < 0 || index >= count) return kCbErr;
                items_.erase(items_.begin() + index);
                if (selected_ == index) {
                    selected_ = -1;
                } else if (selected_ > index) {
                    --selected_;
                }
                return static_cast<LResult>(items_.size());
            case kCbResetContent:
                items_.clear();
                selected_ = -1;
                SetEditQuietly(wm, "");
                return 0;
            case kCbGetCount:
                return count;
            case kCbGetLbText:
                if (index < 0 || index >= count) return kCbErr;
                return CopyOut(items_[index], lParam);
            case kCbGetLbTextLen:
                if (index < 0 || index >= count) return kCbErr;
                return static_cast<LResult>(items_[index].size());
            case kCbGetCurSel:
                return selected_;
            case kCbSetCurSel:
                // -1, or any index outside the list, clears the selection and the text.
                if (index < 0 || index >= count) {
                    selected_ = -1;
                    SetEditQuietly(wm, "");
                    return kCbErr;
                }
                selected_ = index;
                SetEditQuietly(wm, items_[index]);
                return index;
            case kCbFindString:
                return Find(index, TextAt(lParam));
            case kWmSetText:
            case kWmGetText:
            case kWmGetTextLength:
                // Passed to the edit field; the selection stays.
                return Quietly([&] { return wm.SendMessage(edit_, message, wParam, lParam); });
            case kWmCommand:
                // A change typed by the user drops the selection, even when the text matches an entry.
                if (static_cast<WindowHandle>(lParam) == edit_ && HiWord(wParam) == kEnChange && !quiet_)
                    selected_ = -1;
                return 0;
            case kWmSetFocus:
            case kWmLButtonDown:
                wm.SetFocus(edit_);
                return 0;
            case kWmEnable:
                wm.EnableWindow(edit_, wParam != 0);
                return 0;
            default:
                return std::nullopt;
        }
    }

    // The list drops, the entry is clicked, the list closes: the parent is
    // told in the order Windows tells it.
    bool UserPicks(SimWindowManager& wm, WindowHandle self, int index) override {
        if (index < 0 || index >= static_cast<int>(items_.size())) return false;
        wm.SetFocus(edit_);
        wm.NotifyParent(self, kCbnDropDown);
        selected_ = index;
        SetEditQuietly(wm, items_[index]);
        for (const uint32_t code : {kCbnSelEndOk, kCbnCloseUp, kCbnSelChange}) wm.NotifyParent(self, code);
        return true;
    }

    std::vector<int> Selection() const override {
        return selected_ < 0 ? std::vector<int>{} : std::vector<int>{selected_};
    }

private:
    // The edit field; the height given at creation is the dropped-down
    // list's, and the window keeps the closed height.
    LResult Create(SimWindowManager& wm, WindowHandle self) {
        Rect client;
        wm.GetClientRect(self, client);
        edit_ = wm.CreateWindowEx(0, kEditClass, "", kWsChild | kWsVisible | kEsAutoHScroll, 1, 1,
                                  std::max(0, client.right - 20), kClosedHeight - 2, self, kEditId);
        Rect window;
        wm.GetWindowRect(self, window);
        wm.SetWindowPos(self, 0, 0, 0, window.Width(), kClosedHeight, kSwpNoMove | kSwpNoZOrder | kSwpNoActivate);
        return 0;
    }

    // CB_FINDSTRING: the first entry after `after` that starts with
    // `prefix`, ignoring case, going round to the top.
    LResult Find(int after, const std::string& prefix) const {
        const int count = static_cast<int>(items_.size());
        if (count == 0) return kCbErr;
        const int start = (after < 0 || after >= count) ? -1 : after;
        for (int step = 1; step <= count; ++step) {
            const int i = (start + step) % count;
            if (StartsWithIgnoringCase(items_[i], prefix)) return i;
        }
        return kCbErr;
    }

    template <typename Call>
    LResult Quietly(Call call) {
        quiet_ = true;
        const LResult result = call();
        quiet_ = false;
        return result;
    }

    void SetEditQuietly(SimWindowManager& wm, const std::string& text) {
        Quietly([&] { return wm.SendMessage(edit_, kWmSetText, 0, reinterpret_cast<LParam>(text.c_str())); });
    }

    std::vector<std::string> items_;
    int selected_ = -1;
    WindowHandle edit_ = 0;
    bool quiet_ = false;
};

}  // namespace

std::unique_ptr<Control> MakeComboBox() { return std::make_unique<ComboBox>(); }

}  // namespace sim
