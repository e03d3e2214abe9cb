// The simulated BUTTON class: push buttons, check boxes, radio buttons and group boxes.
#include "platform/sim/controls/control.h"

namespace sim {

using namespace platform;

namespace {

class Button : public Control {
public:
    LResult Proc(SimWindowManager& wm, WindowHandle self, uint32_t message, WParam wParam, LParam lParam) override {
        const uint32_t type = wm.Style(self) & kBsTypeMask;
        switch (message) {
            case kBmGetCheck:
                return Checkable(type) ? check_ : 0;
            case kBmSetCheck:
                // No notification. Radio buttons carry WS_TABSTOP only while checked.
                if (!Checkable(type)) return 0;
                check_ = wParam ? kBstChecked : kBstUnchecked;
                if (type == kBsRadioButton || type == kBsAutoRadioButton) {
                    const uint32_t tabStop = kWsTabStop;
                    const uint32_t style = wm.Style(self);
                    wm.SetWindowLong(self, kGwlStyle,
                                     static_cast<int32_t>(check_ ? (style | tabStop) : (style & ~tabStop)));
                }
                return 0;
            case kBmGetState:
                return check_ | (pushed_ ? uint32_t{kBstPushed} : 0u) | (focused_ ? uint32_t{kBstFocus} : 0u);
            case kBmSetState:
                pushed_ = wParam != 0;
                return 0;
            case kBmClick:
                wm.SendMessage(self, kWmLButtonDown, kMkLButton, 0);
                wm.SendMessage(self, kWmLButtonUp, 0, 0);
                return 0;
            case kWmLButtonDblClk:
                if ((wm.Style(self) & kBsNotify) || type == kBsRadioButton) {
                    wm.NotifyParent(self, kBnDoubleClicked);
                    return 0;
                }
                [[fallthrough]];
            case kWmLButtonDown:
                if (type == kBsGroupBox) return 0;
                wm.SetFocus(self);
                pushed_ = true;
                return 0;
            case kWmLButtonUp: {
                if (!pushed_) return 0;
                pushed_ = false;
                Rect client;
                wm.GetClientRect(self, client);
                const int32_t x = XFromLParam(lParam), y = YFromLParam(lParam);
                if (x >= 0 && y >= 0 && x < client.right && y < client.bottom) Clicked(wm, self, type);
                return 0;
            }
            case kWmKeyDown:
                if (wParam == kVkSpace) pushed_ = true;
                return 0;
            case kWmKeyUp:
                if (wParam == kVkSpace && pushed_) {
                    pushed_ = false;
                    Clicked(wm, self, type);
                }
                return 0;
            case kWmSetFocus:
                focused_ = true;
                return 0;
            case kWmKillFocus:
                focused_ = false;
                pushed_ = false;
                return 0;
            default:
                return wm.DefWindowProc(self, message, wParam, lParam);
        }
    }

    bool Transparent(uint32_t style) const override { return (style & kBsTypeMask) == kBsGroupBox; }

private:
    static bool Checkable(uint32_t type) {
        return type == kBsCheckBox || type == kBsAutoCheckBox || type == kBsRadioButton || type == kBsAutoRadioButton;
    }

    void Clicked(SimWindowManager& wm, WindowHandle self, uint32_t type) {
        if (type == kBsAutoCheckBox) {
            wm.SendMessage(self, kBmSetCheck, check_ ? kBstUnchecked : kBstChecked, 0);
        } else if (type == kBsAutoRadioButton) {
            wm.SendMessage(self, kBmSetCheck, kBstChecked, 0);
            UncheckGroup(wm, self);
        }
        wm.NotifyParent(self, kBnClicked);
    }

    // The group runs from the nearest sibling at or before this one with
    // WS_GROUP to the next with WS_GROUP; like GetNextDlgGroupItem it skips
    // hidden and disabled buttons.
    static void UncheckGroup(SimWindowManager& wm, WindowHandle self) {
        const std::vector<WindowHandle> siblings = wm.Siblings(self);
        size_t at = 0;
        while (at < siblings.size() && siblings[at] != self) ++at;
        size_t first = at;
        while (first > 0 && !(wm.Style(siblings[first]) & kWsGroup)) --first;
        for (size_t i = first; i < siblings.size(); ++i) {
            const uint32_t style = wm.Style(siblings[i]);
            if (i > first && (style & kWsGroup)) break;
            if (siblings[i] == self || (style & (kWsVisible | kWsDisabled)) != kWsVisible) continue;
            const std::string cls = wm.GetClassName(siblings[i]);
            const bool button = cls.size() == sizeof kButtonClass - 1 && StartsWithIgnoringCase(cls, kButtonClass);
            if (button && (style & kBsTypeMask) == kBsAutoRadioButton)
                wm.SendMessage(siblings[i], kBmSetCheck, kBstUnchecked, 0);
        }
    }

    uint32_t check_ = kBstUnchecked;
    bool pushed_ = false;
    bool focused_ = false;
};

}  // namespace

std::unique_ptr<Control> MakeButton() { return std::make_unique<Button>(); }

}  // namespace sim
