// The simulated message box: a window of its own with a modal loop, answered
// by the test's handler (SimMessageBoxes) and recorded; and
// InitCommonControls, recorded.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sim/misuse.h"
#include "platform/sim/window_hands.h"

namespace sim {

using namespace platform;

SimMessageBoxes::SimMessageBoxes(SimWindowManager& windows) : wm_(windows) { wm_.Attach(this); }

SimMessageBoxes::~SimMessageBoxes() { wm_.Attach(static_cast<SimMessageBoxes*>(nullptr)); }

// The program's only box has one OK button: another answer is the test's mistake.
int SimMessageBoxes::Answer(MessageBoxCall box) {
    const int answer = onMessageBox_ ? onMessageBox_(box) : kIdOk;
    if (answer != kIdOk) {
        throw std::logic_error("the message box \"" + box.text + "\" has no button " + std::to_string(answer));
    }
    box.answer = answer;
    messageBoxes_.push_back(std::move(box));
    return answer;
}

// The box is a window of its own, owned by the owner's top-level window,
// which it disables while it is open, and activated: the program's windows
// lose the activation meanwhile. Its own loop dispatches what is posted.
// When it closes its owner is enabled again and Windows activates another
// window (the owner when it can be, as the box is a popup).
// The program's only box is the error box, with one OK button and the
// error icon; another set of buttons, icon or modality isn't modelled.
int SimWindowManager::MessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                                 uint32_t flags) {
    if (flags != (kMbOk | kMbIconError)) {
        ReportMisuse("MessageBoxA with flags " + std::to_string(flags) +
                     ", of which the simulator models MB_OK with MB_ICONERROR only");
        return 0;
    }
    const WindowHandle top = TopLevel(owner);
    const bool disabled = top && !EnableWindow(top, false);
    const WindowHandle box =
        CreateWindowEx(kWsExDlgModalFrame, kDialogClass, caption, kWsPopup | kWsCaption | kWsSysMenu | kWsVisible, 100,
                       100, 300, 120, top, 0);
    RunModalLoop();

    const int answer = boxes_ ? boxes_->Answer({owner, text, caption, flags}) : kIdOk;

    RunModalLoop();
    if (disabled && Get(top)) EnableWindow(top, true);
    DestroyWindow(box);
    return answer;
}

void SimWindowManager::InitCommonControls() { commonControls_ = true; }

}  // namespace sim
