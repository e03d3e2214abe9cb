// The buttons, boxes, list box and combo box on the system's window classes, each method
// one message; the combo box's text field sends typed characters through its auto-complete.
#include "vcl/stdctrls.h"

#include <vector>

#include "base/exceptions.h"
#include "vcl/design_binder.h"

namespace vcl {

using namespace platform;

namespace {

// The text of item `index`, given the messages that give its length and text.
std::string ItemText(TWinControl& control, uint32_t lengthMessage, uint32_t textMessage, int index,
                     platform::WindowManager& w) {
    // An index outside the list makes the length message answer negative, and that is caught
    // before the value is used as a size. A five-character item gets a six-byte buffer, the extra
    // byte for the closing zero.
    const LResult length = w.SendMessage(control.Handle(), lengthMessage, static_cast<WParam>(index), 0);
    if (length < 0) throw base::EStringListError(index);
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    w.SendMessage(control.Handle(), textMessage, static_cast<WParam>(index), reinterpret_cast<LParam>(buffer.data()));
    return std::string(buffer.data());
}

}  // namespace

// --- TButton ---------------------------------------------------------------------

void TButton::MakeCreateParams(CreateParams& params) {
    TWinControl::MakeCreateParams(params);
    params.className = "BUTTON";
    params.style |= kBsPushButton | kWsTabStop;
}

void TButton::CommandNotify(uint16_t code) {
    if (code == kBnClicked) Click();
}

// Outside a dialog the system's button takes Space but not Enter.
bool TButton::DialogKey(uint32_t key) {
    // False leaves the key unhandled, so a disabled button does not react to Enter.
    if (key != kVkReturn || !Enabled()) return false;
    Click();
    return true;
}

// --- TButtonControl -------------------------------------------------------------

void TButtonControl::CreateWnd() {
    TWinControl::CreateWnd();
    // The checked state can be set before a window exists, when ChangeChecked only stores it; each
    // newly created window is told here.
    Perform(kBmSetCheck, checked_ ? kBstChecked : kBstUnchecked);
}

// The result tells the callers whether anything changed, and they raise Click only on true. This
// also ends the calls radio buttons make to one another.
bool TButtonControl::ChangeChecked(bool checked) {
    if (checked == checked_) return false;
    checked_ = checked;
    if (HandleAllocated()) Perform(kBmSetCheck, checked_ ? kBstChecked : kBstUnchecked);
    return true;
}

// Both names go through the virtual SetChecked, so a value from the design has the same effects as
// a click. For State, any identifier other than cbChecked counts as unchecked.
void TButtonControl::SetProperty(const std::string& name, const design::Value& v, design::Binder& binder) {
    if (name == "Checked")
        SetChecked(v.AsBoolean());
    else if (name == "State")
        SetChecked(v.AsIdentifier() == "cbChecked");
    else
        TWinControl::SetProperty(name, v, binder);
}

// --- TCheckBox -------------------------------------------------------------------

void TCheckBox::MakeCreateParams(CreateParams& params) {
    TWinControl::MakeCreateParams(params);
    params.className = "BUTTON";
    params.style |= kBsCheckBox | kWsTabStop;
}

void TCheckBox::SetChecked(bool checked) {
    // The new state is stored before Click runs, so a handler that reads Checked() sees the new
    // value.
    if (ChangeChecked(checked)) Click();
}

void TCheckBox::CommandNotify(uint16_t code) {
    // The style is not an automatic one, so the system leaves the check mark alone and the toggle
    // has to happen here.
    if (code == kBnClicked) SetChecked(!Checked());
}

// --- TRadioButton ----------------------------------------------------------------

void TRadioButton::MakeCreateParams(CreateParams& params) {
    TWinControl::MakeCreateParams(params);
    params.className = "BUTTON";
    params.style |= kBsRadioButton;
}

void TRadioButton::SetChecked(bool checked) {
    // Unchecking ends here without a click. With A checked, B.SetChecked(true) stores B, calls
    // A.SetChecked(false), which stores and returns, and then raises B's click alone.
    if (!ChangeChecked(checked) || !checked) return;
    // One group per parent.
    if (Parent()) {
        for (TControl* c : Parent()->Controls()) {
            if (auto* other = dynamic_cast<TRadioButton*>(c); other && other != this) other->SetChecked(false);
        }
    }
    // Click comes last, so a handler already finds the other buttons of the parent unchecked.
    Click();
}

void TRadioButton::CommandNotify(uint16_t code) {
    // Clicking a button that is already checked changes nothing and raises no click.
    if (code == kBnClicked) SetChecked(true);
}

// --- TListBox --------------------------------------------------------------------

void TListBox::MakeCreateParams(CreateParams& params) {
    TWinControl::MakeCreateParams(params);
    params.className = "LISTBOX";
    // Without kLbsNotify the list would not send the selection change that CommandNotify turns
    // into Click.
    params.style |= kLbsNotify | kLbsHasStrings | kLbsNoIntegralHeight | kWsVScroll | kWsTabStop | kWsBorder;
    // ExtendedSelect matters only while MultiSelect is on. Both are read when the window is
    // created.
    if (multiSelect_) params.style |= extendedSelect_ ? kLbsExtendedSel : kLbsMultipleSel;
}

void TListBox::CreateWnd() {
    TWinControl::CreateWnd();
    Perform(kLbSetItemHeight, 0, itemHeight_);
}

int TListBox::Count() { return static_cast<int>(Perform(kLbGetCount)); }

std::string TListBox::Item(int index) { return ItemText(*this, kLbGetTextLen, kLbGetText, index, WindowManager()); }

void TListBox::Add(const std::string& text) {
    const LResult r = Perform(kLbAddString, 0, reinterpret_cast<LParam>(text.c_str()));
    if (r == kLbErr || r == kLbErrSpace) throw base::EOutOfResources::InsertLine();
}

void TListBox::Clear() { Perform(kLbResetContent); }

int TListBox::ItemIndex() { return static_cast<int>(Perform(kLbGetCaretIndex)); }

void TListBox::SetItemIndex(int index) {
    // The message's answer is not looked at, so an index outside the list raises no error here.
    if (ItemIndex() != index) Perform(kLbSetCaretIndex, static_cast<WParam>(index), 0);
}

// The low word is the nearest item and the high word is 1 when the point lies outside the client
// area. Item 3 from outside gives 65539, so check the high word before using the answer as an
// index.
int32_t TListBox::ItemFromPoint(int x, int y) {
    return static_cast<int32_t>(Perform(kLbItemFromPoint, 0, MakeLParam(x, y)));
}

int TListBox::TopIndex() { return static_cast<int>(Perform(kLbGetTopIndex, 0, 0)); }

void TListBox::CommandNotify(uint16_t code) {
    if (code == kLbnSelChange) Click();
}

void TListBox::SetProperty(const std::string& name, const design::Value& v, design::Binder& binder) {
    if (name == "ItemHeight")
        itemHeight_ = v.AsInteger();
    else if (name == "MultiSelect")
        multiSelect_ = v.AsBoolean();
    else if (name == "ExtendedSelect")
        extendedSelect_ = v.AsBoolean();
    else
        TWinControl::SetProperty(name, v, binder);
}

// --- TComboBox -------------------------------------------------------------------

void TComboBox::MakeCreateParams(CreateParams& params) {
    TWinControl::MakeCreateParams(params);
    params.className = "COMBOBOX";
    params.style |= kCbsDropDown | kCbsAutoHScroll | kWsVScroll | kWsTabStop;
}

// The text field is the combo box's own child (control id 1001); its typed
// characters pass through the auto-complete first.
void TComboBox::CreateWnd() {
    TWinControl::CreateWnd();
    constexpr int kEditId = 1001;
    edit_ = WindowManager().GetDlgItem(Handle(), kEditId);
    if (!edit_) return;
    // The field's own procedure is kept in editProc_, and whatever is not consumed here must be
    // passed on to it. The focus message is reported to the parent and still passed on, since the
    // field needs it to show its caret.
    editProc_ = WindowManager().SubclassWindow(edit_, [this](WindowHandle hwnd, uint32_t msg, WParam wp, LParam lp) {
        if (msg == kWmChar) return EditChar(wp, lp);
        if (msg == kWmSetFocus && Parent()) Parent()->ChildFocused(hwnd);
        return WindowManager().CallWindowProc(editProc_, hwnd, msg, wp, lp);
    });
}

// The test for a null handle keeps it from matching edit_ while there is no text field.
bool TComboBox::OwnsWindow(WindowHandle hwnd) const { return TWinControl::OwnsWindow(hwnd) || (hwnd && hwnd == edit_); }

LResult TComboBox::EditChar(WParam wParam, LParam lParam) {
    platform::WindowManager& w = WindowManager();
    const auto key = static_cast<char>(wParam);
    if (key == '\b') {
        const bool hadText = !Text().empty();
        // The field deletes first, so the text read below is what remains.
        const LResult result = w.CallWindowProc(editProc_, edit_, kWmChar, wParam, lParam);
        if (hadText && ItemIndex() != -1) {
            // No entry is current any more; the text stays as the user left it.
            const std::string text = Text();
            // Selecting -1 also empties the text field, hence the copy taken before and put back
            // after. The caret is then moved to the end, as setting the text leaves it at the
            // start.
            SetItemIndex(-1);
            w.SetWindowText(Handle(), text);
            w.SendMessage(edit_, kEmSetSel, text.size(), static_cast<LParam>(text.size()));
        }
        return result;
    }
    // Control characters such as Enter go straight to the field. The unsigned cast keeps
    // characters from 0x80 up out of this branch, where char is signed and they would be negative.
    if (static_cast<unsigned char>(key) < 0x20) return w.CallWindowProc(editProc_, edit_, kWmChar, wParam, lParam);
    // What the user typed so far is the text before the selection: the
    // completed part after it is selected and gets replaced.
    const auto selection = static_cast<uint32_t>(w.SendMessage(edit_, kEmGetSel, 0, 0));
    // With entries Paris and Prague, typing P shows Paris with "aris" selected. Typing r then
    // takes the one character before the selection, giving "Pr", which finds Prague and selects
    // "ague".
    const std::string typed = Text().substr(0, LoWord(selection)) + key;
    // Starting from -1 searches the whole list from its first entry, ignoring case.
    const LResult found = Perform(kCbFindString, static_cast<WParam>(-1), reinterpret_cast<LParam>(typed.c_str()));
    if (found == kCbErr) return w.CallWindowProc(editProc_, edit_, kWmChar, wParam, lParam);
    SetItemIndex(static_cast<int>(found));
    // The end position -1 selects through to the end of the text. The character is already part of
    // the completed entry, so it is not passed on; the field would put it in place of the
    // selection, turning "P" into "PP".
    w.SendMessage(edit_, kEmSetSel, typed.size(), -1);
    return 0;
}

int TComboBox::Count() { return static_cast<int>(Perform(kCbGetCount)); }

std::string TComboBox::Item(int index) {
    return ItemText(*this, kCbGetLbTextLen, kCbGetLbText, index, WindowManager());
}

void TComboBox::Add(const std::string& text) {
    const LResult r = Perform(kCbAddString, 0, reinterpret_cast<LParam>(text.c_str()));
    if (r == kCbErr || r == kCbErrSpace) throw base::EOutOfResources::InsertLine();
}

void TComboBox::Delete(int index) {
    // Success returns the number of entries left, so 0 after deleting the last one is no error.
    if (Perform(kCbDeleteString, static_cast<WParam>(index), 0) == kCbErr) throw base::EStringListError(index);
}

void TComboBox::Clear() {
    Perform(kCbResetContent);
    WindowManager().SetWindowText(Handle(), "");
}

// The answer is -1 when no entry is current, which EditChar tests for.
int TComboBox::ItemIndex() { return static_cast<int>(Perform(kCbGetCurSel)); }

// The system also copies the entry into the text field, and EditChar relies on that to show the
// completion.
void TComboBox::SetItemIndex(int index) { Perform(kCbSetCurSel, static_cast<WParam>(index), 0); }

std::string TComboBox::Text() { return WindowManager().GetWindowText(Handle()); }

void TComboBox::SetProperty(const std::string& name, const design::Value& v, design::Binder& binder) {
    if (name == "ItemHeight")
        itemHeight_ = v.AsInteger();
    else
        TWinControl::SetProperty(name, v, binder);
}

}  // namespace vcl
