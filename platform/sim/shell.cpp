// The simulated shell's folder browser, answered through the test's handler
// while a modal loop runs, and ShellExecuteA and SetErrorMode, recorded.
#include "platform/sim/shell.h"

#include <string>

#include "platform/sim/code_page.h"
#include "platform/sim/misuse.h"
#include "platform/sim/window_manager.h"

namespace sim {

using namespace platform;

void SimShell::OnBrowseForFolder(std::function<std::optional<std::string>(const FolderBrowserCall&)> handler) {
    if (!handler) {
        onBrowseForFolder_ = nullptr;
        return;
    }
    onBrowseForFolder_ = [handler](const FolderBrowserCall& call) -> std::optional<std::wstring> {
        std::optional<std::string> answer = handler(call);
        if (!answer) return std::nullopt;
        return WideFromAnsi(*answer);
    };
}

void SimShell::OnBrowseForFolderUnicode(std::function<std::optional<std::wstring>(const FolderBrowserCall&)> handler) {
    onBrowseForFolder_ = std::move(handler);
}

// The program asks for a file-system folder in the classic dialog; the
// other BIF_ flags change what the user may pick, which isn't modelled.
std::optional<std::wstring> SimShell::BrowseForFolder(WindowHandle owner, const std::string& title, uint32_t flags) {
    if (flags != kBifReturnOnlyFsDirs) {
        ReportMisuse("SHBrowseForFolderA with flags " + std::to_string(flags) +
                     ", of which the simulator models BIF_RETURNONLYFSDIRS only");
        return std::nullopt;
    }
    windows_.RunModalLoop();
    const FolderBrowserCall call{owner, title, flags};
    const std::optional<std::wstring> answer = onBrowseForFolder_ ? onBrowseForFolder_(call) : std::nullopt;
    windows_.RunModalLoop();
    return answer;
}

uintptr_t SimShell::ShellExecute(WindowHandle hwnd, const std::string& operation, const std::string& file,
                                 const std::string& parameters, const std::string& directory, int showCommand) {
    shellExecutes_.push_back(ShellExecuteCall{hwnd, operation, file, parameters, directory, showCommand});
    return shellExecuteResult_;
}

uint32_t SimShell::SetErrorMode(uint32_t mode) {
    const uint32_t previous = errorMode_;
    errorMode_ = mode;
    return previous;
}

}  // namespace sim
