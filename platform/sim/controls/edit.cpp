// The simulated EDIT class, single-line: its text, caret and selection, what
// the user types (ES_NUMBER refusing anything but digits), and EN_ notifications.
#include <algorithm>
#include <cctype>

#include "platform/sim/controls/control.h"

namespace sim {

using namespace platform;

namespace {

class Edit : public Control {
public:
    LResult Proc(SimWindowManager& wm, WindowHandle self, uint32_t message, WParam wParam, LParam lParam) override {
        switch (message) {
            case kWmSetText: {
                // Setting the text notifies the parent just as typing does.
                wm.DefWindowProc(self, message, wParam, lParam);
                selStart_ = selEnd_ = 0;
                Changed(wm, self);
                return 1;
            }
            case kWmChar:
                return Typed(wm, self, static_cast<unsigned char>(wParam));
            case kWmKeyDown:
                return Key(wm, self, static_cast<uint32_t>(wParam));
            case kEmSetSel: {
                const int length = Length(wm, self);
                const int start = static_cast<int>(static_cast<intptr_t>(wParam));
                const int end = static_cast<int>(lParam);
                if (start < 0) {
                    selStart_ = selEnd_;
                    return 0;
                }
                selStart_ = std::min(start, length);
                selEnd_ = end < 0 ? length : std::min(end, length);
                return 0;
            }
            case kEmGetSel: {
                const int from = std::min(selStart_, selEnd_), to = std::max(selStart_, selEnd_);
                if (wParam) *reinterpret_cast<uint32_t*>(wParam) = static_cast<uint32_t>(from);
                if (lParam) *reinterpret_cast<uint32_t*>(lParam) = static_cast<uint32_t>(to);
                return static_cast<LResult>(MakeLong(static_cast<uint32_t>(from), static_cast<uint32_t>(to)));
            }
            case kEmLimitText:
                limit_ = wParam ? static_cast<int>(wParam) : 0x7FFFFFFE;
                return 0;
            case kWmLButtonDown:
                if (wm.GetFocus() != self) wm.SetFocus(self);
                // Where the text lies isn't simulated: the caret goes to its end.
                selStart_ = selEnd_ = Length(wm, self);
                return 0;
            case kWmSetFocus:
                wm.NotifyParent(self, kEnSetFocus);
                return 0;
            case kWmKillFocus:
                wm.NotifyParent(self, kEnKillFocus);
                return 0;
            case kWmContextMenu:
                // An edit field shows the system's own menu (cut, copy,
                // paste...) and passes the right click on to nobody.
                return 0;
            default:
                return wm.DefWindowProc(self, message, wParam, lParam);
        }
    }

private:
    static int Length(SimWindowManager& wm, WindowHandle self) { return static_cast<int>(wm.Find(self)->text.size()); }

    void Changed(SimWindowManager& wm, WindowHandle self) {
        wm.NotifyParent(self, kEnUpdate);
        wm.NotifyParent(self, kEnChange);
    }

    void Replace(SimWindowManager& wm, WindowHandle self, int from, int to, const std::string& with) {
        std::string text = wm.Find(self)->text;
        text.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), with);
        wm.DefWindowProc(self, kWmSetText, 0, reinterpret_cast<LParam>(text.c_str()));
        selStart_ = selEnd_ = from + static_cast<int>(with.size());
        Changed(wm, self);
    }

    LResult Typed(SimWindowManager& wm, WindowHandle self, unsigned char c) {
        const uint32_t style = wm.Style(self);
        if (style & kEsReadOnly) return 0;
        int from = std::min(selStart_, selEnd_), to = std::max(selStart_, selEnd_);
        if (c == '\b') {
            if (from == to && from > 0) --from;
            if (from != to) Replace(wm, self, from, to, "");
            return 0;
        }
        if (c < 0x20) return 0;
        // ES_NUMBER: anything but a digit is refused with a beep.
        if ((style & kEsNumber) && !std::isdigit(c)) return 0;
        if (Length(wm, self) - (to - from) >= limit_) return 0;
        Replace(wm, self, from, to, std::string(1, static_cast<char>(c)));
        return 0;
    }

    LResult Key(SimWindowManager& wm, WindowHandle self, uint32_t key) {
        const int length = Length(wm, self);
        int from = std::min(selStart_, selEnd_), to = std::max(selStart_, selEnd_);
        switch (key) {
            case kVkDelete:
                if (wm.Style(self) & kEsReadOnly) return 0;
                if (from == to && to < length) ++to;
                if (from != to) Replace(wm, self, from, to, "");
                return 0;
            case kVkLeft:
                selStart_ = selEnd_ = std::max(0, from == to ? from - 1 : from);
                return 0;
            case kVkRight:
                selStart_ = selEnd_ = std::min(length, from == to ? to + 1 : to);
                return 0;
            case kVkHome:
                selStart_ = selEnd_ = 0;
                return 0;
            case kVkEnd:
                selStart_ = selEnd_ = length;
                return 0;
            default:
                return 0;
        }
    }

    int selStart_ = 0;
    int selEnd_ = 0;
    int limit_ = 0x7FFFFFFE;
};

}  // namespace

std::unique_ptr<Control> MakeEdit() { return std::make_unique<Edit>(); }

}  // namespace sim
