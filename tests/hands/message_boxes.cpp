// The user's answers to what the system shows modally: the program's
// message boxes, found as on Windows (the box is the dialog window opened
// last, and its button is pressed with WM_COMMAND), its popup menus and its
// folder browsers.
#include <stdexcept>
#include <string>

#include "platform/sim/code_page.h"
#include "tests/hands/sim_hands.h"

namespace hands {

using namespace platform;

bool SimMessageBoxes::AnswerOpenBox() {
    const std::vector<WindowHandle> windows = wm_.TopLevelWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const sim::MessageBoxContent* shown = wm_.MessageBoxShown(*it);
        if (!shown) continue;
        MessageBoxCall box{wm_.Find(*it)->owner, shown->text, wm_.GetWindowText(*it), shown->flags};
        const int answer = onMessageBox_ ? onMessageBox_(box) : kIdOk;
        // The program's only box has one OK button: another answer is the test's mistake.
        if (answer != kIdOk) {
            throw std::logic_error("the message box \"" + box.text + "\" has no button " + std::to_string(answer));
        }
        box.answer = answer;
        messageBoxes_.push_back(box);
        wm_.SendMessage(*it, kWmCommand, static_cast<WParam>(answer), 0);
        return true;
    }
    return false;
}

bool SimPopupMenus::AnswerOpenMenu() {
    const sim::PopupMenuCall* open = menus_.OpenPopupMenu();
    if (!open) return false;
    popupMenus_.push_back(*open);
    menus_.PickFromOpenMenu(onPopupMenu_ ? onPopupMenu_(*open) : 0);
    return true;
}

void SimFolderBrowsers::OnBrowseForFolder(
    std::function<std::optional<std::string>(const sim::FolderBrowserCall&)> handler) {
    if (!handler) {
        onBrowseForFolder_ = nullptr;
        return;
    }
    onBrowseForFolder_ = [handler](const sim::FolderBrowserCall& call) -> std::optional<std::wstring> {
        std::optional<std::string> answer = handler(call);
        if (!answer) return std::nullopt;
        return sim::WideFromAnsi(*answer);
    };
}

bool SimFolderBrowsers::AnswerOpenBrowser() {
    const sim::FolderBrowserCall* open = shell_.OpenFolderBrowser();
    if (!open) return false;
    shell_.AnswerFolderBrowser(onBrowseForFolder_ ? onBrowseForFolder_(*open) : std::nullopt);
    return true;
}

SimHands::SimHands(sim::Machine& machine)
    : wm_(machine.windowManager()), user_(wm_), messageBoxes_(wm_), popupMenus_(machine.menus()),
      folderBrowsers_(machine.shell()), windowFailures_(wm_), windowReadBack_(wm_), records_(machine) {
    wm_.SetIdleHandler([this] {
        if (!messageBoxes_.AnswerOpenBox() && !popupMenus_.AnswerOpenMenu() && !folderBrowsers_.AnswerOpenBrowser())
            user_.Idle();
    });
}

SimHands::~SimHands() { wm_.SetIdleHandler(nullptr); }

}  // namespace hands
