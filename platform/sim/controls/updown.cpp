// The simulated msctls_updown32 class, as the spin edit uses it: a buddy
// window and a range set by the program, and a click on an arrow that gives
// the buddy field the focus and asks the parent first (UDN_DELTAPOS), which
// the spin edit answers by stepping its own field and refusing the move.
#include <algorithm>
#include <string>

#include "platform/sim/controls/control.h"

namespace sim {

using namespace platform;

namespace {

class UpDown : public Control {
public:
    bool ModelsStyle(uint32_t style) const override { return (style & 0xFFFF & ~uint32_t{kUdsAlignRight}) == 0; }

    std::optional<LResult> Proc(SimWindowManager& wm, WindowHandle self, uint32_t message, WParam wParam,
                                LParam lParam) override {
        switch (message) {
            case kUdmSetBuddy: {
                const WindowHandle previous = buddy_;
                buddy_ = static_cast<WindowHandle>(wParam);
                return static_cast<LResult>(previous);
            }
            case kUdmSetRange32:
                min_ = static_cast<int32_t>(wParam);
                max_ = static_cast<int32_t>(lParam);
                pos_ = Clamp(pos_);
                return 0;
            case kWmLButtonDown:
                return Arrow(wm, self, YFromLParam(lParam));
            case kWmLButtonUp:
                return 0;
            default:
                return std::nullopt;
        }
    }

private:
    int32_t Clamp(int64_t value) const {
        return static_cast<int32_t>(
            std::max<int64_t>(std::min(min_, max_), std::min<int64_t>(std::max(min_, max_), value)));
    }

    // The upper half of the control is the "up" arrow, which moves towards
    // the range's maximum. The parent may refuse the step in UDN_DELTAPOS.
    LResult Arrow(SimWindowManager& wm, WindowHandle self, int32_t y) {
        Rect client;
        wm.GetClientRect(self, client);
        const bool up = y < client.bottom / 2;
        const std::string buddyClass = wm.GetClassName(buddy_);
        if (buddyClass.size() == sizeof kEditClass - 1 && StartsWithIgnoringCase(buddyClass, kEditClass))
            wm.SetFocus(buddy_);
        const WindowHandle parent = wm.GetParent(self);
        NotifyUpDown change{};
        change.hdr.hwndFrom = self;
        change.hdr.idFrom = wm.Find(self)->id;
        change.hdr.code = kUdnDeltaPos;
        change.pos = pos_;
        change.delta = (up ? 1 : -1) * (max_ < min_ ? -1 : 1);
        const bool refused =
            parent && wm.SendMessage(parent, kWmNotify, change.hdr.idFrom, reinterpret_cast<LParam>(&change)) != 0;
        if (!refused) pos_ = Clamp(static_cast<int64_t>(pos_) + change.delta);
        return 0;
    }

    // Windows' default range runs from 100 down to 0, so "up" lowers it.
    int32_t min_ = 100;
    int32_t max_ = 0;
    int32_t pos_ = 0;
    WindowHandle buddy_ = 0;
};

}  // namespace

std::unique_ptr<Control> MakeUpDown() { return std::make_unique<UpDown>(); }

}  // namespace sim
