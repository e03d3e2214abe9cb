// The system control classes of the simulated window manager: each keeps its
// state here and answers the messages Velmora's class library sends it.
#pragma once

#include <memory>
#include <string>

#include "platform/sim/window_manager.h"

namespace sim {

class Control {
public:
    virtual ~Control() = default;
    // The class's window procedure, for the window `self`.
    virtual LResult Proc(SimWindowManager& wm, WindowHandle self, uint32_t message, WParam wParam, LParam lParam) = 0;
    // Clicks pass through to the parent (HTTRANSPARENT), as on group boxes and plain static texts.
    virtual bool Transparent(uint32_t /*style*/) const { return false; }
    // The user opens the drop-down list and picks `index` (combo boxes only).
    virtual bool UserPicks(SimWindowManager& /*wm*/, WindowHandle /*self*/, int /*index*/) { return false; }
};

std::unique_ptr<Control> MakeButton();
std::unique_ptr<Control> MakeListBox();
std::unique_ptr<Control> MakeComboBox();
std::unique_ptr<Control> MakeEdit();
std::unique_ptr<Control> MakeUpDown();
std::unique_ptr<Control> MakeStatic();

// Case-insensitive prefix match, as LB_FINDSTRING and CB_FINDSTRING compare.
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix);
// lstrcmpiA-like order for LBS_SORT / CBS_SORT.
bool LessIgnoringCase(const std::string& a, const std::string& b);
// The text behind a string pointer in lParam ("" for null).
std::string TextAt(LParam lParam);
// Copies `text` into the caller's buffer behind lParam, with its NUL; returns its length.
LResult CopyOut(const std::string& text, LParam lParam);

}  // namespace sim
