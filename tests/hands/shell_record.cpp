// The record of the shell calls, each taken with the answer it got.
#include "tests/hands/shell_record.h"

namespace hands {

using namespace platform;

bool ShellRecord::ShellNotifyIcon(uint32_t message, const NotifyIconData& data) {
    const bool succeeded = next_.ShellNotifyIcon(message, data);
    notifyIconCalls_.push_back({message, data, succeeded});
    return succeeded;
}

bool ShellRecord::FlashWindow(WindowHandle hwnd, bool invert) {
    flashWindowCalls_.push_back({hwnd, invert});
    return next_.FlashWindow(hwnd, invert);
}

// The program calls what it was handed at once and lets it go, so the
// function may hold the record.
std::function<bool(const FlashInfo&)> ShellRecord::GetFlashWindowEx(ModuleHandle module) {
    std::function<bool(const FlashInfo&)> flash = next_.GetFlashWindowEx(module);
    if (!flash) return flash;
    return [this, flash](const FlashInfo& info) {
        flashWindowExCalls_.push_back(info);
        return flash(info);
    };
}

// The test's answer stands for what the system did with the file, so the
// call goes no further.
uintptr_t ShellRecord::ShellExecute(WindowHandle hwnd, const std::string& operation, const std::string& file,
                                    const std::string& parameters, const std::string& directory, int showCommand) {
    const uintptr_t answer = shellExecuteResult_
                                 ? *shellExecuteResult_
                                 : next_.ShellExecute(hwnd, operation, file, parameters, directory, showCommand);
    shellExecutes_.push_back({hwnd, operation, file, parameters, directory, showCommand, answer});
    return answer;
}

}  // namespace hands
