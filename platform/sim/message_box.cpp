// The simulated message box: a window of its own with a modal loop that
// lasts until one of its buttons is pressed; and InitCommonControls, recorded.
#include <string>

#include "platform/sim/misuse.h"
#include "platform/sim/window_manager.h"

namespace sim {

using namespace platform;

// The box is a window of its own, owned by the owner's top-level window,
// which it disables while it is open, and activated: the program's windows
// lose the activation meanwhile. Its own loop dispatches what is posted and,
// where Windows would wait for the user, lets the world outside act (the
// idle handler) until a button is pressed. When it closes its owner is
// enabled again and Windows activates another window (the owner when it can
// be, as the box is a popup).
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
    openBoxes_[box] = OpenBox{MessageBoxContent{text, flags}, 0};
    RunModalLoop();
    if (openBoxes_[box].answer == 0 && onIdle_) {
        onIdle_();
        RunModalLoop();
    }
    const int answer = openBoxes_[box].answer;
    openBoxes_.erase(box);
    if (disabled && Get(top)) EnableWindow(top, true);
    DestroyWindow(box);
    if (answer == 0) throw QueueStalled{"a message box waits for a button that nothing presses"};
    return answer;
}

const MessageBoxContent* SimWindowManager::MessageBoxShown(WindowHandle box) const {
    auto it = openBoxes_.find(box);
    return it == openBoxes_.end() || it->second.answer ? nullptr : &it->second.content;
}

// OK is the box's one button, pressed as the user's click or Enter presses
// it: WM_COMMAND with IDOK to the box.
LResult SimWindowManager::MessageBoxProc(WindowHandle hwnd, uint32_t message, WParam wParam, LParam lParam) {
    auto it = openBoxes_.find(hwnd);
    if (message != kWmCommand || it == openBoxes_.end()) return DefWindowProc(hwnd, message, wParam, lParam);
    const uint32_t button = LoWord(wParam);
    if (button == kIdOk) {
        it->second.answer = kIdOk;
    } else {
        ReportMisuse("a message box with one OK button got WM_COMMAND for button " + std::to_string(button));
    }
    return 0;
}

void SimWindowManager::InitCommonControls() { commonControls_ = true; }

}  // namespace sim
