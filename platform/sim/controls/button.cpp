// The simulated BUTTON class, as the program's push buttons, check boxes and
// radio buttons use it: the check the program sets, the user's clicks and
// Space key, and BN_CLICKED. The program checks its boxes itself (it makes
// no BS_AUTO* button), so a click changes no check here.
#include "platform/sim/controls/control.h"

namespace sim {

using namespace platform;

namespace {

class Button : public Control {
public:
    bool ModelsStyle(uint32_t style) const override {
        const uint32_t type = style & kBsTypeMask;
        const bool known = type == kBsPushButton || type == kBsCheckBox || type == kBsRadioButton;
        return known && (style & 0xFFFF & ~uint32_t{kBsTypeMask}) == 0;
    }

    std::optional<LResult> Proc(SimWindowManager& wm, WindowHandle self, uint32_t message, WParam wParam,
                                LParam lParam) override {
        const auto style = static_cast<uint32_t>(wm.GetWindowLong(self, kGwlStyle));
        const uint32_t type = style & kBsTypeMask;
        switch (message) {
            case kBmSetCheck:
                // No notification. Radio buttons carry WS_TABSTOP only while checked.
                if (type == kBsPushButton) return 0;
                checked_ = wParam != kBstUnchecked;
                if (type == kBsRadioButton) {
                    const uint32_t tabStop = kWsTabStop;
                    wm.SetWindowLong(self, kGwlStyle,
                                     static_cast<int32_t>(checked_ ? style | tabStop : style & ~tabStop));
                }
                return 0;
            case kWmLButtonDblClk:
                // A radio button reports a double click as one; the others
                // take the second press as a press.
                if (type == kBsRadioButton) {
                    wm.NotifyParent(self, kBnDoubleClicked);
                    return 0;
                }
                [[fallthrough]];
            case kWmLButtonDown:
                wm.SetFocus(self);
                pushed_ = true;
                return 0;
            case kWmLButtonUp: {
                if (!pushed_) return 0;
                pushed_ = false;
                Rect client;
                wm.GetClientRect(self, client);
                const int32_t x = XFromLParam(lParam), y = YFromLParam(lParam);
                if (x >= 0 && y >= 0 && x < client.right && y < client.bottom) wm.NotifyParent(self, kBnClicked);
                return 0;
            }
            case kWmKeyDown:
                if (wParam == kVkSpace) pushed_ = true;
                return 0;
            case kWmKeyUp:
                if (wParam == kVkSpace && pushed_) {
                    pushed_ = false;
                    wm.NotifyParent(self, kBnClicked);
                }
                return 0;
            case kWmKillFocus:
                pushed_ = false;
                return 0;
            default:
                return std::nullopt;
        }
    }

    bool Checked() const override { return checked_; }

private:
    bool checked_ = false;
    bool pushed_ = false;
};

}  // namespace

std::unique_ptr<Control> MakeButton() { return std::make_unique<Button>(); }

}  // namespace sim
