// Hints: the small window with a control's hint text that shows once the
// pointer has rested over the control for a while, and hides after a while.
// Only one control is followed at a time; no new hint shows while the pointer
// stays within the same control.
#pragma once

#include <memory>
#include <string>

#include "platform/timers.h"
#include "vcl/controls.h"

namespace vcl {

// The hint's own window: a bordered popup in the system's tooltip colours
// that never takes the activation.
class THintWindow : public TWinControl {
public:
    explicit THintWindow(TComponent* owner);
    const char* ClassName() const override { return "THintWindow"; }
    // Shows `text` with the window's top left corner at that screen point.
    void ActivateHint(platform::Point at, const std::string& text);
    void ReleaseHint();
    bool Showing();

protected:
    void MakeCreateParams(CreateParams& params) override;
    platform::WindowHandle OwnerWindow() override;
    void Paint(platform::DeviceContext dc) override;
};

class HintController {
public:
    HintController() = default;
    ~HintController();
    HintController(const HintController&) = delete;
    HintController& operator=(const HintController&) = delete;

    // The pointer moved over `control` (a windowless one included).
    void MouseMovedOver(TControl* control);
    // The control goes: it is followed no more.
    void ControlGoing(TControl* control);
    // Hides any hint and follows nothing.
    void Cancel();
    // Between messages: a pointer that left the followed control (to a place
    // where no message of ours told) lets it go, so that coming back to it
    // shows its hint again.
    void Idle();
    THintWindow* Window() { return window_.get(); }

    uint32_t HintPause = 500;       // ms the pointer rests before the hint shows
    uint32_t HintHidePause = 2500;  // ms the hint stays

private:
    void ShowHint();
    void HideHint();
    void StopTimer(platform::TimerId& id);

    TControl* control_ = nullptr;
    std::unique_ptr<THintWindow> window_;
    platform::TimerId showTimer_ = 0;
    platform::TimerId hideTimer_ = 0;
};

// Whether the control shows its hint: its own setting, or its parent's when
// it takes its parent's.
bool ShowsHint(const TControl& control);

}  // namespace vcl
