// The test's record of the shell calls the program makes, and its answer to
// ShellExecuteA: a platform::Shell that stands between the program and the
// shell, records each call with the shell's answer and passes it on. What
// the shell keeps (the notification area, the modules loaded, COM) stays
// the shell's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace hands {

// One Shell_NotifyIconA call: its message, a copy of its record, and its answer.
struct NotifyIconCall {
    uint32_t message;
    platform::NotifyIconData data;
    bool succeeded;
};

struct FlashWindowCall {
    platform::WindowHandle hwnd;
    bool invert;
};

struct ShellExecuteCall {
    platform::WindowHandle hwnd;
    std::string operation;
    std::string file;
    std::string parameters;
    std::string directory;
    int showCommand;
    uintptr_t answer;
};

class ShellRecord : public platform::Shell {
public:
    // Passes every call on to `next`, which must outlive the record.
    explicit ShellRecord(platform::Shell& next) : next_(next) {}
    ShellRecord(const ShellRecord&) = delete;
    ShellRecord& operator=(const ShellRecord&) = delete;

    bool ShellNotifyIcon(uint32_t message, const platform::NotifyIconData& data) override;
    bool FlashWindow(platform::WindowHandle hwnd, bool invert) override;
    platform::ModuleHandle LoadLibrary(const std::string& name) override { return next_.LoadLibrary(name); }
    bool FreeLibrary(platform::ModuleHandle module) override { return next_.FreeLibrary(module); }
    // The function handed out records each call made through it.
    std::function<bool(const platform::FlashInfo&)> GetFlashWindowEx(platform::ModuleHandle module) override;
    uintptr_t ShellExecute(platform::WindowHandle hwnd, const std::string& operation, const std::string& file,
                           const std::string& parameters, const std::string& directory, int showCommand) override;
    std::optional<std::wstring> BrowseForFolder(platform::WindowHandle owner, const std::string& title,
                                                uint32_t flags) override {
        return next_.BrowseForFolder(owner, title, flags);
    }
    uint32_t SetErrorMode(uint32_t mode) override { return next_.SetErrorMode(mode); }
    long CoInitializeEx(uint32_t coInit) override { return next_.CoInitializeEx(coInit); }
    void CoUninitialize() override { next_.CoUninitialize(); }

    // Every Shell_NotifyIconA call, failed ones too.
    const std::vector<NotifyIconCall>& NotifyIconCalls() const { return notifyIconCalls_; }
    const std::vector<FlashWindowCall>& FlashWindowCalls() const { return flashWindowCalls_; }
    // Calls made through what GetFlashWindowEx handed out.
    const std::vector<platform::FlashInfo>& FlashWindowExCalls() const { return flashWindowExCalls_; }
    const std::vector<ShellExecuteCall>& ShellExecutes() const { return shellExecutes_; }
    // What ShellExecuteA answers in the shell's place, as when the system
    // can't open the file (2, ERROR_FILE_NOT_FOUND); nullopt (at first)
    // passes the call on to the shell.
    void SetShellExecuteResult(std::optional<uintptr_t> result) { shellExecuteResult_ = result; }

private:
    platform::Shell& next_;
    std::vector<NotifyIconCall> notifyIconCalls_;
    std::vector<FlashWindowCall> flashWindowCalls_;
    std::vector<platform::FlashInfo> flashWindowExCalls_;
    std::vector<ShellExecuteCall> shellExecutes_;
    std::optional<uintptr_t> shellExecuteResult_;
};

}  // namespace hands
