// The simulated EDIT class, single-line, as the spin edit's field and the
// combo box's text use it: its text, caret and selection, the characters the
// user types (Backspace included), and EN_CHANGE to its parent, which the
// combo box hears its typed changes by.
#include <algorithm>
#include <string>

#include "platform/sim/controls/control.h"
#include "platform/sim/misuse.h"

namespace sim {

using namespace platform;

namespace {

class Edit : public Control {
public:
    bool ModelsStyle(uint32_t style) const override { return (style & 0xFFFF & ~uint32_t{kEsAutoHScroll}) == 0; }

    std::optional<LResult> Proc(SimWindowManager& wm, WindowHandle self, uint32_t message, WParam wParam,
                                LParam lParam) override {
        switch (message) {
            case kWmSetText:
                // Setting the text notifies the parent just as typing does.
                wm.DefWindowProc(self, message, wParam, lParam);
                selStart_ = selEnd_ = 0;
                wm.NotifyParent(self, kEnChange);
                return 1;
            case kWmChar:
                return Typed(wm, self, static_cast<unsigned char>(wParam));
            case kWmKeyDown:
                return KeyDown(wm, self, static_cast<uint32_t>(wParam));
            case kEmSetSel:
                return SetSelection(wm, self, static_cast<int>(static_cast<intptr_t>(wParam)),
                                    static_cast<int>(lParam));
            case kEmGetSel:
                return ReportSelection(wParam, lParam);
            case kWmLButtonDown:
                if (wm.GetFocus() != self) wm.SetFocus(self);
                // Where the text lies isn't simulated: the caret goes to its end.
                selStart_ = selEnd_ = Length(wm, self);
                return 0;
            case kWmContextMenu:
                // An edit field shows the system's own menu (cut, copy,
                // paste...) and passes the right click on to nobody.
                return 0;
            default:
                return std::nullopt;
        }
    }

private:
    static int Length(SimWindowManager& wm, WindowHandle self) { return static_cast<int>(wm.Find(self)->text.size()); }

    // EM_GETSEL: the program reads the answer, never the two outputs.
    LResult ReportSelection(WParam startOut, LParam endOut) const {
        if (startOut || endOut) {
            ReportMisuse("EM_GETSEL with outputs, which the simulated edit doesn't model");
            return 0;
        }
        const int from = std::min(selStart_, selEnd_), to = std::max(selStart_, selEnd_);
        return static_cast<LResult>(MakeLong(static_cast<uint32_t>(from), static_cast<uint32_t>(to)));
    }

    // EM_SETSEL: an end of -1 selects to the end of the text. A start of -1
    // (which drops the selection on Windows) isn't simulated.
    LResult SetSelection(SimWindowManager& wm, WindowHandle self, int start, int end) {
        if (start < 0) {
            ReportMisuse("EM_SETSEL with a start of -1");
            return 0;
        }
        const int length = Length(wm, self);
        selStart_ = std::min(start, length);
        selEnd_ = end < 0 ? length : std::min(end, length);
        return 0;
    }

    void Replace(SimWindowManager& wm, WindowHandle self, int from, int to, const std::string& with) {
        std::string text = wm.Find(self)->text;
        text.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), with);
        wm.DefWindowProc(self, kWmSetText, 0, reinterpret_cast<LParam>(text.c_str()));
        selStart_ = selEnd_ = from + static_cast<int>(with.size());
        wm.NotifyParent(self, kEnChange);
    }

    // A character replaces the selection; Backspace takes the selection, or
    // the character before the caret.
    // Home and End move the caret; Backspace acts through its character
    // (WM_CHAR), and Tab, Enter, Escape and the modifiers do nothing here.
    // The arrows and Delete move the caret or delete on Windows.
    LResult KeyDown(SimWindowManager& wm, WindowHandle self, uint32_t key) {
        switch (key) {
            case kVkHome:
                selStart_ = selEnd_ = 0;
                return 0;
            case kVkEnd:
                selStart_ = selEnd_ = Length(wm, self);
                return 0;
            case kVkBack:
            case kVkTab:
            case kVkReturn:
            case kVkEscape:
            case kVkShift:
            case kVkControl:
                return 0;
            default:
                ReportMisuse("WM_KEYDOWN of key " + std::to_string(key) +
                             " in an edit field, which the simulated edit field doesn't model");
                return 0;
        }
    }

    LResult Typed(SimWindowManager& wm, WindowHandle self, unsigned char c) {
        int from = std::min(selStart_, selEnd_);
        const int to = std::max(selStart_, selEnd_);
        if (c == '\b') {
            if (from == to && from > 0) --from;
            if (from != to) Replace(wm, self, from, to, "");
            return 0;
        }
        if (c < 0x20) return 0;
        Replace(wm, self, from, to, std::string(1, static_cast<char>(c)));
        return 0;
    }

    int selStart_ = 0;
    int selEnd_ = 0;
};

}  // namespace

std::unique_ptr<Control> MakeEdit() { return std::make_unique<Edit>(); }

}  // namespace sim
