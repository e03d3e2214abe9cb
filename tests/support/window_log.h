// A window class of the test's own that logs every message its windows get,
// lets the test answer one before the default procedure does, and tells what
// the log holds: the fixture of the window manager suites, on either backend.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_manager.h"

namespace testing_support {

struct LoggedMessage {
    platform::WindowHandle hwnd;
    uint32_t message;
    platform::WParam wParam;
    platform::LParam lParam;
    platform::Point cursor;  // GetCursorPos as the message came
};

class WindowLog {
public:
    // The test's answer to a message, before the default procedure's:
    // nullopt lets the default procedure answer.
    using Answer = std::function<std::optional<platform::LResult>(const LoggedMessage&)>;

    // Registers `className` with `wm`; its windows log into this log, which
    // must outlive them. False when the class can't be registered.
    bool RegisterClass(platform::WindowManager& wm, const std::string& className) {
        platform::WindowClass wc;
        wc.className = className;
        wc.proc = [this, &wm](platform::WindowHandle h, uint32_t m, platform::WParam w,
                              platform::LParam l) -> platform::LResult {
            LoggedMessage logged{h, m, w, l, {}};
            wm.GetCursorPos(logged.cursor);
            entries_.push_back(logged);
            if (answer_) {
                if (const std::optional<platform::LResult> answer = answer_(logged)) return *answer;
            }
            return wm.DefWindowProc(h, m, w, l);
        };
        return wm.RegisterClass(wc) != 0;
    }

    void SetAnswer(Answer answer) { answer_ = std::move(answer); }
    void Clear() { entries_.clear(); }
    const std::vector<LoggedMessage>& Entries() const { return entries_; }

    // The notification codes that WM_COMMAND brought `parent` from `control`.
    std::vector<uint32_t> Notifications(platform::WindowHandle parent, platform::WindowHandle control) const {
        std::vector<uint32_t> codes;
        for (const auto& l : entries_) {
            if (l.hwnd == parent && l.message == platform::kWmCommand &&
                static_cast<platform::WindowHandle>(l.lParam) == control)
                codes.push_back(platform::HiWord(l.wParam));
        }
        return codes;
    }

    bool Received(platform::WindowHandle hwnd, uint32_t message, platform::WParam wParam) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const LoggedMessage& l) {
            return l.hwnd == hwnd && l.message == message && l.wParam == wParam;
        });
    }

private:
    std::vector<LoggedMessage> entries_;
    Answer answer_;
};

}  // namespace testing_support
