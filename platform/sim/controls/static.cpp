// The simulated STATIC class: a text; with SS_NOTIFY it reports clicks.
#include "platform/sim/controls/control.h"

namespace sim {

using namespace platform;

namespace {

constexpr uint32_t kStnClicked = 0;
constexpr uint32_t kStnDblClk = 1;

class Static : public Control {
public:
    LResult Proc(SimWindowManager& wm, WindowHandle self, uint32_t message, WParam wParam, LParam lParam) override {
        switch (message) {
            case kWmLButtonDown:
                // The style is read at each click, so clearing or setting SS_NOTIFY on a live
                // window takes effect at once. Without it the click is swallowed.
                if (wm.Style(self) & kSsNotify) wm.NotifyParent(self, kStnClicked);
                return 0;
            case kWmLButtonDblClk:
                if (wm.Style(self) & kSsNotify) wm.NotifyParent(self, kStnDblClk);
                return 0;
            default:
                return wm.DefWindowProc(self, message, wParam, lParam);
        }
    }

    // On Windows a static without SS_NOTIFY answers hit tests with HTTRANSPARENT, so the mouse
    // goes to the window beneath it.
    bool Transparent(uint32_t style) const override { return !(style & kSsNotify); }
};

}  // namespace

std::unique_ptr<Control> MakeStatic() { return std::make_unique<Static>(); }

}  // namespace sim
