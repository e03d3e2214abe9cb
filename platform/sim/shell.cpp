// The simulated shell's folder browser, open in a modal loop until the user
// picks a folder or cancels, COM on the thread that opens it, ShellExecuteA
// and SetErrorMode.
#include "platform/sim/shell.h"

#include <string>

#include "platform/sim/code_page.h"
#include "platform/sim/misuse.h"
#include "platform/sim/window_manager.h"

namespace sim {

using namespace platform;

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
    openBrowser_ = FolderBrowserCall{owner, title, flags};
    browserAnswer_.reset();
    windows_.WaitForTheUser();
    openBrowser_.reset();
    if (!browserAnswer_) throw QueueStalled{"a folder browser waits for an answer that nothing gives"};
    windows_.RunModalLoop();
    return *browserAnswer_;
}

// The machine has a program for every file and address (any answer above
// 32 is a success).
uintptr_t SimShell::ShellExecute(WindowHandle, const std::string&, const std::string&, const std::string&,
                                 const std::string&, int) {
    return 42;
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
