// The simulated COMBOBOX class. A drop-down combo box (CBS_DROPDOWN) keeps
// its text in a child EDIT window, as on Windows: the focus goes to that
// child, and its EN_CHANGE becomes the combo box's CBN_EDITCHANGE.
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
    LResult Proc(SimWindowManager& wm, WindowHandle self, uint32_t message, WParam wParam, LParam lParam) override {
        const uint32_t style = wm.Style(self);
        const int count = static_cast<int>(items_.size());
        const int index = static_cast<int>(static_cast<intptr_t>(wParam));
        switch (message) {
            case kWmCreate: {
                Rect client;
                wm.GetClientRect(self, client);
                if ((style & 0x3) != kCbsDropDownList) {
                    edit_ = wm.CreateWindowEx(0, kEditClass, "", kWsChild | kWsVisible | kEsAutoHScroll, 1, 1,
                                              std::max(0, client.right - 20), kClosedHeight - 2, self, kEditId);
                }
                // The height given at creation is the dropped-down list's; the window keeps the closed height.
                Rect window;
                wm.GetWindowRect(self, window);
                wm.SetWindowPos(self, 0, 0, 0, window.Width(), kClosedHeight,
                                kSwpNoMove | kSwpNoZOrder | kSwpNoActivate);
                return 0;
            }
            case kCbAddString:
            case kCbInsertString: {
                if (wm.StringAddsFail()) {
                    wm.NotifyParent(self, kCbnErrSpace);
                    return kCbErrSpace;
                }
                int at = message == kCbAddString ? -1 : index;
                if (at > count) return kCbErr;
                if (at < 0) {
                    at = count;
                    if (style & kCbsSort) {
                        at = 0;
                        while (at < count && !LessIgnoringCase(TextAt(lParam), items_[at])) ++at;
                    }
                }
                items_.insert(items_.begin() + at, TextAt(lParam));
                if (selected_ >= at) ++selected_;
                return at;
            }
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
            case kCbFindString: {
                if (count == 0) return kCbErr;
                const std::string prefix = TextAt(lParam);
                const int start = (index < 0 || index >= count) ? -1 : index;
                for (int step = 1; step <= count; ++step) {
                    const int i = (start + step) % count;
                    if (StartsWithIgnoringCase(items_[i], prefix)) return i;
                }
                return kCbErr;
            }
            case kCbShowDropDown:
                if ((wParam != 0) != dropped_) {
                    dropped_ = wParam != 0;
                    wm.NotifyParent(self, dropped_ ? kCbnDropDown : kCbnCloseUp);
                }
                return 1;
            case kCbGetDroppedState:
                return dropped_;
            case kWmSetText:
            case kWmGetText:
            case kWmGetTextLength: {
                if (!edit_) {
                    if (message == kWmSetText) return kCbErr;
                    const std::string text = selected_ >= 0 ? items_[selected_] : std::string();
                    if (message == kWmGetTextLength) return static_cast<LResult>(text.size());
                    if (wParam == 0) return 0;
                    const std::string cut = text.substr(0, wParam - 1);
                    return CopyOut(cut, lParam);
                }
                // Passed to the edit field without CBN_EDITCHANGE; the selection stays.
                quiet_ = true;
                keepSelection_ = true;
                const LResult result = wm.SendMessage(edit_, message, wParam, lParam);
                keepSelection_ = false;
                quiet_ = false;
                return result;
            }
            case kWmCommand:
                if (edit_ && static_cast<WindowHandle>(lParam) == edit_) return FromEdit(wm, self, HiWord(wParam));
                return 0;
            case kWmSetFocus:
                if (edit_) {
                    wm.SetFocus(edit_);
                } else {
                    wm.NotifyParent(self, kCbnSetFocus);
                }
                return 0;
            case kWmKillFocus:
                if (!edit_) wm.NotifyParent(self, kCbnKillFocus);
                return 0;
            case kWmEnable:
                if (edit_) wm.EnableWindow(edit_, wParam != 0);
                return 0;
            case kWmLButtonDown:
                wm.SetFocus(edit_ ? edit_ : self);
                return 0;
            default:
                return wm.DefWindowProc(self, message, wParam, lParam);
        }
    }

    bool UserPicks(SimWindowManager& wm, WindowHandle self, int index) override {
        if (index < 0 || index >= static_cast<int>(items_.size())) return false;
        wm.SetFocus(edit_ ? edit_ : self);
        dropped_ = true;
        wm.NotifyParent(self, kCbnDropDown);
        selected_ = index;
        SetEditQuietly(wm, items_[index]);
        wm.NotifyParent(self, kCbnSelChange);
        dropped_ = false;
        wm.NotifyParent(self, kCbnSelEndOk);
        wm.NotifyParent(self, kCbnCloseUp);
        return true;
    }

private:
    void SetEditQuietly(SimWindowManager& wm, const std::string& text) {
        if (!edit_) return;
        quiet_ = true;
        keepSelection_ = true;
        wm.SendMessage(edit_, kWmSetText, 0, reinterpret_cast<LParam>(text.c_str()));
        keepSelection_ = false;
        quiet_ = false;
    }

    // A change of text typed by the user drops the selection, even when the
    // text matches an entry.
    LResult FromEdit(SimWindowManager& wm, WindowHandle self, uint32_t code) {
        switch (code) {
            case kEnChange:
                if (!quiet_) wm.NotifyParent(self, kCbnEditChange);
                if (!keepSelection_) selected_ = -1;
                return 0;
            case kEnUpdate:
                if (!quiet_) wm.NotifyParent(self, kCbnEditUpdate);
                return 0;
            case kEnSetFocus:
                wm.NotifyParent(self, kCbnSetFocus);
                return 0;
            case kEnKillFocus:
                wm.NotifyParent(self, kCbnKillFocus);
                return 0;
            default:
                return 0;
        }
    }

    std::vector<std::string> items_;
    int selected_ = -1;
    WindowHandle edit_ = 0;
    bool dropped_ = false;
    bool quiet_ = false;
    bool keepSelection_ = false;
};

}  // namespace

std::unique_ptr<Control> MakeComboBox() { return std::make_unique<ComboBox>(); }

}  // namespace sim
