// The simulated shell's folder browser, answered through the test's handler
// while a modal loop runs, COM on the thread that opens it, and ShellExecuteA
// and SetErrorMode, recorded.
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
    // Windows asks for it: the shell's own folders in the tree (network
    // places, libraries) may list nothing without it.
    if (comInitialisations_ == 0 || comModel_ != kCoinitApartmentThreaded) {
        ReportMisuse("SHBrowseForFolderA on a thread without COM initialised apartment-threaded");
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

// One model per thread: the first successful call sets it, and the thread
// keeps it until as many CoUninitialize calls have undone every success.
long SimShell::CoInitializeEx(uint32_t coInit) {
    if (coInit != kCoinitApartmentThreaded && coInit != kCoinitMultithreaded) {
        ReportMisuse("CoInitializeEx with flags " + std::to_string(coInit) +
                     ", of which the simulator models COINIT_APARTMENTTHREADED and COINIT_MULTITHREADED only");
        return kRpcEChangedMode;
    }
    if (comInitialisations_ > 0 && coInit != comModel_) return kRpcEChangedMode;
    comModel_ = coInit;
    return comInitialisations_++ == 0 ? kSOk : kSFalse;
}

void SimShell::CoUninitialize() {
    if (comInitialisations_ == 0) {
        ReportMisuse("CoUninitialize on a thread without COM initialised");
        return;
    }
    --comInitialisations_;
}

uint32_t SimShell::SetErrorMode(uint32_t mode) {
    const uint32_t previous = errorMode_;
    errorMode_ = mode;
    return previous;
}

}  // namespace sim
