// The folder browser over the program's windows: the forms disabled and the critical-error
// boxes off while it is open, both put back when it closes.
#include "vcl/dialogs.h"

#include "vcl/application.h"
#include "vcl/forms.h"

namespace vcl {

using namespace platform;

namespace {

// What a modal shell dialog changes for as long as it is open, put back when
// it closes: the error mode, and the forms disabled (the dialog disables only
// its owner, the application window).
class ModalState {
public:
    explicit ModalState(platform::Shell& shell) : shell_(shell), oldMode_(shell.SetErrorMode(kSemFailCriticalErrors)) {}
    ~ModalState() { shell_.SetErrorMode(oldMode_); }
    ModalState(const ModalState&) = delete;
    ModalState& operator=(const ModalState&) = delete;

private:
    platform::Shell& shell_;
    uint32_t oldMode_;
    TaskWindowsDisabled disabled_;
};

}  // namespace

std::optional<std::wstring> SelectDirectory(const std::string& caption) {
    platform::Shell& shell = CurrentPlatform().shell;
    const WindowHandle owner = Application() ? Application()->Handle() : 0;
    // A drive without a disk must not raise the system's "insert a disk" box
    // while the tree lists the drives.
    ModalState modal(shell);
    return shell.BrowseForFolder(owner, caption, kBifReturnOnlyFsDirs);
}

}  // namespace vcl
