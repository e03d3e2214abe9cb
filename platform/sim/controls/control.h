// The system control classes of the simulated window manager, as far as the
// program uses them: BUTTON (push buttons, check boxes and radio buttons set
// by the program), LISTBOX (the extended-selection picture list), COMBOBOX
// (the drop-down folder list, with its EDIT field), EDIT (single-line) and the
// spin edit's msctls_updown32. Each answers the messages the class library
// sends it and the user's mouse and keys; a control message or a style it
// doesn't model is a misuse (misuse.h), never a silent answer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/window_manager.h"

namespace sim {

class Control {
public:
    virtual ~Control() = default;
    // Whether the class-specific style bits (the low word) are ones this
    // control models; the window isn't made otherwise.
    virtual bool ModelsStyle(uint32_t style) const = 0;
    // The class's window procedure, for the window `self`: nullopt for a
    // message it leaves to DefWindowProcA (or, in the controls' own ranges,
    // one it doesn't model).
    virtual std::optional<LResult> Proc(SimWindowManager& wm, WindowHandle self, uint32_t message, WParam wParam,
                                        LParam lParam) = 0;
    // The user opens the drop-down list and picks `index` (combo boxes only).
    virtual bool UserPicks(SimWindowManager& /*wm*/, WindowHandle /*self*/, int /*index*/) { return false; }

    // --- what a test reads back (what the control shows) ---
    // The items shown selected.
    virtual std::vector<int> Selection() const { return {}; }
    // A check box's or radio button's check mark.
    virtual bool Checked() const { return false; }
};

std::unique_ptr<Control> MakeButton();
std::unique_ptr<Control> MakeListBox();
std::unique_ptr<Control> MakeComboBox();
std::unique_ptr<Control> MakeEdit();
std::unique_ptr<Control> MakeUpDown();

// Case-insensitive prefix match, as CB_FINDSTRING compares.
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix);
// The text behind a string pointer in lParam ("" for null).
std::string TextAt(LParam lParam);
// Copies `text` into the caller's buffer behind lParam, with its NUL; returns its length.
LResult CopyOut(const std::string& text, LParam lParam);

}  // namespace sim
