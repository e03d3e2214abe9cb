// What the system controls and the default procedure make of the user's mouse
// and keys, on either backend: each action is the messages Windows sends for
// it (a click is WM_LBUTTONDOWN and WM_LBUTTONUP inside the window, a key is
// WM_KEYDOWN, its WM_CHAR and WM_KEYUP), and what it did is read back through
// the controls' own messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/test_host.h"
#include "tests/support/window_log.h"
#include "tests/support/windowing_fixture.h"

namespace {

using namespace platform;

using testing_support::LoggedMessage;

constexpr int32_t kRow = testing_support::kListItemHeight;

class UserInput : public testing_support::WindowingFixture {
protected:
    void TearDown() override {
        testing_support::HoldKeys(0);
        WindowingFixture::TearDown();
    }

    testing_support::WindowLog& Log() { return testing_support::WindowingLog(); }

    void Click(WindowHandle hwnd, Point at, uint32_t keys = 0) {
        Send(hwnd, kWmLButtonDown, kMkLButton | keys, MakeLParam(at.x, at.y));
        Send(hwnd, kWmLButtonUp, keys, MakeLParam(at.x, at.y));
    }

    void Type(WindowHandle hwnd, const std::string& text) {
        for (char c : text) Send(hwnd, kWmChar, static_cast<unsigned char>(c), 1);
    }

    std::vector<int> Selection(WindowHandle list) { return testing_support::ListSelection(wm_, list); }

    size_t Count(const std::vector<uint32_t>& codes, uint32_t code) const {
        return static_cast<size_t>(std::count(codes.begin(), codes.end(), code));
    }

    // The selection of an edit field, as (start, end).
    std::pair<uint32_t, uint32_t> EditSelection(WindowHandle edit) {
        const auto answer = static_cast<uint32_t>(Send(edit, kEmGetSel));
        return {LoWord(answer), HiWord(answer)};
    }

    // The messages of one kind the log holds, in order.
    std::vector<LoggedMessage> Logged(uint32_t message) {
        std::vector<LoggedMessage> found;
        for (const auto& l : Log().Entries()) {
            if (l.message == message) found.push_back(l);
        }
        return found;
    }

    WindowHandle ListOf(int items) {
        const WindowHandle list = ListBox();
        for (int i = 0; i < items; ++i) AddString(list, "picture-" + std::to_string(i) + ".jpg");
        return list;
    }
};

// --- the picture list ------------------------------------------------------------------

TEST_F(UserInput, AClickBelowTheLastItemChangesNothing) {
    const WindowHandle list = ListOf(2);
    Click(list, Point{5, 2});
    ASSERT_EQ(Selection(list), std::vector<int>{0});
    Log().Clear();
    Click(list, Point{5, 5 * kRow});
    EXPECT_EQ(Selection(list), std::vector<int>{0});
    EXPECT_EQ(Send(list, kLbGetCaretIndex), 0);
    EXPECT_TRUE(Notifications(list).empty());
}

TEST_F(UserInput, AClickFocusesTheList) {
    const WindowHandle list = ListOf(2);
    wm_.SetFocus(parent_);
    if (wm_.GetFocus() != parent_) GTEST_SKIP() << "a hidden window can't take the focus here";
    Click(list, Point{5, kRow + 2});
    EXPECT_EQ(wm_.GetFocus(), list);
}

// The button held down while the pointer moves selects from the item
// pressed to the one under the pointer, and the release notifies once.
TEST_F(UserInput, ADragSelectsFromThePressedItem) {
    const WindowHandle list = ListOf(5);
    Send(list, kWmLButtonDown, kMkLButton, MakeLParam(5, kRow + 2));
    for (int item : {2, 3}) Send(list, kWmMouseMove, kMkLButton, MakeLParam(5, item * kRow + 2));
    Send(list, kWmLButtonUp, 0, MakeLParam(5, 3 * kRow + 2));
    EXPECT_EQ(Selection(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Send(list, kLbGetCaretIndex), 3);
    EXPECT_EQ(Count(Notifications(list), kLbnSelChange), 1u);

    Log().Clear();
    Send(list, kWmMouseMove, 0, MakeLParam(5, 4 * kRow + 2));
    EXPECT_EQ(Selection(list), (std::vector<int>{1, 2, 3})) << "the button is up: the pointer selects nothing";
    EXPECT_TRUE(Notifications(list).empty());
}

// Each arrow key moves the caret and the selection with it and notifies;
// with Shift held the selection runs from where the last key without it left
// the caret.
TEST_F(UserInput, ArrowKeysMoveTheListSelection) {
    const WindowHandle list = ListOf(4);
    Click(list, Point{5, 2});
    const struct {
        const char* key;
        uint32_t virtualKey;
        uint32_t keys;
        std::vector<int> selected;
        LResult caret;
    } presses[] = {
        {"Down", kVkDown, 0, {1}, 1},      {"Shift+Down", kVkDown, kMkShift, {1, 2}, 2},
        {"Down", kVkDown, 0, {3}, 3},      {"Down on the last item", kVkDown, 0, {3}, 3},
        {"Home", kVkHome, 0, {0}, 0},      {"Up on the first item", kVkUp, 0, {0}, 0},
        {"Shift+End", kVkEnd, kMkShift, {0, 1, 2, 3}, 3}, {"Up", kVkUp, 0, {2}, 2},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.key);
        Log().Clear();
        testing_support::HoldKeys(p.keys);
        testing_support::PressKey(wm_, list, p.virtualKey);
        testing_support::HoldKeys(0);
        EXPECT_EQ(Selection(list), p.selected);
        EXPECT_EQ(Send(list, kLbGetCaretIndex), p.caret);
        EXPECT_EQ(Notifications(list), std::vector<uint32_t>{kLbnSelChange});
    }
}

// The list scrolls as little as it takes to show its caret whole.
TEST_F(UserInput, TheListScrollsToShowItsCaret) {
    const WindowHandle list = ListOf(40);
    Rect client;
    ASSERT_TRUE(wm_.GetClientRect(list, client));
    const int rows = client.bottom / kRow;
    ASSERT_LT(rows, 30);
    EXPECT_EQ(Send(list, kLbSetCaretIndex, 30), 0);
    EXPECT_EQ(Send(list, kLbGetTopIndex), 30 - rows + 1) << "the caret on the last row";
    EXPECT_EQ(Send(list, kLbSetCaretIndex, 20), 0);
    EXPECT_EQ(Send(list, kLbGetTopIndex), 30 - rows + 1) << "already shown: no scrolling";
    testing_support::PressKey(wm_, list, kVkHome);
    EXPECT_EQ(Send(list, kLbGetTopIndex), 0) << "the caret on the first row";
    testing_support::PressKey(wm_, list, kVkEnd);
    EXPECT_EQ(Send(list, kLbGetTopIndex), 40 - rows);
}

// Rows as tall as a byte allows; past that the documentation and Wine
// disagree, and the program asks for 13 pixels.
TEST_F(UserInput, TheItemHeightPlacesTheItems) {
    const WindowHandle list = ListOf(3);
    EXPECT_EQ(Send(list, kLbSetItemHeight, 0, 255), 0);
    const auto answer = static_cast<uint32_t>(Send(list, kLbItemFromPoint, 0, MakeLParam(5, 100)));
    EXPECT_EQ(LoWord(answer), 0u) << "the new height counts";
    EXPECT_EQ(HiWord(answer), 0u);
}

// --- typing ---------------------------------------------------------------------------------

// Every character typed changes the text at the caret and tells the parent
// (EN_CHANGE); Backspace takes the character before the caret, or the
// selection; the other control characters change nothing in a one-line field.
TEST_F(UserInput, TypingIntoAFieldReportsEachChange) {
    const WindowHandle edit = Child(kEditClass, kEsAutoHScroll, 400, 10, 10, 80, 20);
    ASSERT_NE(edit, 0u);
    Type(edit, "12");
    EXPECT_EQ(wm_.GetWindowText(edit), "12");
    EXPECT_EQ(Count(Notifications(edit), kEnChange), 2u);

    const struct {
        const char* action;
        int selectFrom, selectTo;  // EM_SETSEL first, unless negative
        uint32_t key;              // pressed, or 0
        const char* typed;
        const char* text;
        std::pair<uint32_t, uint32_t> selection;
        size_t changes;
    } steps[] = {
        {"Backspace", -1, -1, kVkBack, "", "1", {1, 1}, 1},
        {"typed at the end", -1, -1, 0, "5", "15", {2, 2}, 1},
        {"Home", -1, -1, kVkHome, "", "15", {0, 0}, 0},
        {"typed at the start", -1, -1, 0, "0", "015", {1, 1}, 1},
        {"End", -1, -1, kVkEnd, "", "015", {3, 3}, 0},
        {"Backspace over a selection", 0, 2, kVkBack, "", "5", {0, 0}, 1},
        {"typed over a selection", 0, -1, 0, "7", "7", {1, 1}, 1},
        {"Return", -1, -1, kVkReturn, "", "7", {1, 1}, 0},
        {"Tab", -1, -1, kVkTab, "", "7", {1, 1}, 0},
        {"Backspace at the start", 0, 0, kVkBack, "", "7", {0, 0}, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.action);
        if (s.selectFrom >= 0) Send(edit, kEmSetSel, static_cast<WParam>(s.selectFrom), s.selectTo);
        Log().Clear();
        if (s.key) testing_support::PressKey(wm_, edit, s.key);
        Type(edit, s.typed);
        EXPECT_EQ(wm_.GetWindowText(edit), s.text);
        EXPECT_EQ(EditSelection(edit), s.selection);
        EXPECT_EQ(Count(Notifications(edit), kEnChange), s.changes);
    }
}

// The field's text goes where the pointer is: a click past its end puts
// the caret there, and the field takes the focus.
TEST_F(UserInput, AClickPastTheTextPutsTheCaretAtItsEnd) {
    const WindowHandle edit = Child(kEditClass, kEsAutoHScroll, 401, 10, 10, 100, 20, "15");
    ASSERT_EQ(EditSelection(edit), std::make_pair(0u, 0u));
    Rect client;
    ASSERT_TRUE(wm_.GetClientRect(edit, client));
    Click(edit, Point{client.right - 2, client.bottom / 2});
    EXPECT_EQ(EditSelection(edit), std::make_pair(2u, 2u));
    Type(edit, "0");
    EXPECT_EQ(wm_.GetWindowText(edit), "150");

    wm_.SetFocus(parent_);
    if (wm_.GetFocus() != parent_) GTEST_SKIP() << "a hidden window can't take the focus here";
    Click(edit, Point{2, client.bottom / 2});
    EXPECT_EQ(wm_.GetFocus(), edit);
}

// TranslateMessage makes of a key the character it types with Shift and
// Ctrl up, and nothing of a key that types none.
TEST_F(UserInput, TranslateMessageTypesTheKeysCharacter) {
    const struct {
        const char* key;
        uint32_t virtualKey;
        std::optional<WParam> character;
    } keys[] = {
        {"A", 'A', 'a'},
        {"7", '7', '7'},
        {"Space", kVkSpace, ' '},
        {"Backspace", kVkBack, '\b'},
        {"Tab", kVkTab, '\t'},
        {"Return", kVkReturn, '\r'},
        {"Escape", kVkEscape, 0x1B},
        {"Home", kVkHome, std::nullopt},
        {"Down", kVkDown, std::nullopt},
        {"Delete", kVkDelete, std::nullopt},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        Message down;
        down.hwnd = parent_;
        down.message = kWmKeyDown;
        down.wParam = k.virtualKey;
        down.lParam = 1;
        wm_.TranslateMessage(down);
        Message typed;
        const bool got = wm_.PeekMessage(typed, parent_, kWmChar, kWmChar, kPmRemove);
        EXPECT_EQ(got, k.character.has_value());
        if (got && k.character) {
            EXPECT_EQ(typed.wParam, *k.character);
        }
        while (wm_.PeekMessage(typed, parent_, kWmChar, kWmChar, kPmRemove)) {}
    }
}

// --- buttons ----------------------------------------------------------------------------------

// A button notifies when the button goes up inside it after going down in
// it; a double click (CS_DBLCLKS) is a second press, but a radio button
// reports it as one (BN_DOUBLECLICKED); Space clicks as the mouse does.
TEST_F(UserInput, ButtonsNotifyTheirClicks) {
    const struct {
        const char* name;
        uint32_t style;
        std::vector<uint32_t> doubleClick;
    } buttons[] = {
        {"push button", kBsPushButton, {kBnClicked, kBnClicked}},
        {"check box", kBsCheckBox, {kBnClicked, kBnClicked}},
        {"radio button", kBsRadioButton, {kBnClicked, kBnDoubleClicked}},
    };
    int id = 500;
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        const WindowHandle button = Child(kButtonClass, b.style, ++id, 10, 10, 100, 20, b.name);
        ASSERT_NE(button, 0u);
        const LParam inside = MakeLParam(5, 5);

        Log().Clear();
        Send(button, kWmLButtonDown, kMkLButton, inside);
        Send(button, kWmLButtonUp, 0, inside);
        Send(button, kWmLButtonDblClk, kMkLButton, inside);
        Send(button, kWmLButtonUp, 0, inside);
        EXPECT_EQ(Notifications(button), b.doubleClick) << "a double click";

        Log().Clear();
        Send(button, kWmLButtonDown, kMkLButton, inside);
        Send(button, kWmLButtonUp, 0, MakeLParam(300, 5));
        EXPECT_TRUE(Notifications(button).empty()) << "released outside";

        Send(button, kWmLButtonDown, kMkLButton, inside);
        Send(button, kWmKillFocus, 0, 0);
        Send(button, kWmLButtonUp, 0, inside);
        EXPECT_TRUE(Notifications(button).empty()) << "the focus left before the release";

        Send(button, kWmLButtonUp, 0, inside);
        EXPECT_TRUE(Notifications(button).empty()) << "a release without a press";

        testing_support::PressKey(wm_, button, kVkSpace);
        EXPECT_EQ(Notifications(button), std::vector<uint32_t>{kBnClicked}) << "Space";
        wm_.DestroyWindow(button);
    }
}

// --- the spin edit's arrows --------------------------------------------------------------------

// A click on an arrow gives the buddy field the focus; without a range of
// the program's, the range runs from 100 down to 0, so "up" asks to go down.
TEST_F(UserInput, UpDownArrowsFocusTheirBuddyAndStartWithARangeThatRunsDown) {
    wm_.InitCommonControls();
    const WindowHandle edit = Child(kEditClass, kEsAutoHScroll, 600, 10, 10, 60, 20, "15");
    const WindowHandle spin = Child(kUpDownClass, kUdsAlignRight, 601, 70, 10, 16, 20);
    ASSERT_NE(spin, 0u);
    EXPECT_EQ(Send(spin, kUdmSetBuddy, edit), 0) << "no buddy before";
    std::vector<int32_t> deltas;
    Log().SetAnswer([&](const LoggedMessage& l) -> std::optional<LResult> {
        if (l.hwnd != parent_ || l.message != kWmNotify) return std::nullopt;
        const auto* change = reinterpret_cast<const NotifyUpDown*>(l.lParam);
        if (change->hdr.code != kUdnDeltaPos || change->hdr.hwndFrom != spin) return std::nullopt;
        deltas.push_back(change->delta);
        return 1;
    });
    Rect client;
    ASSERT_TRUE(wm_.GetClientRect(spin, client));
    Click(spin, Point{client.right / 2, 2});
    EXPECT_EQ(deltas, std::vector<int32_t>{-1});
    Send(spin, kUdmSetRange32, 1, 120);
    deltas.clear();
    Click(spin, Point{client.right / 2, 2});
    EXPECT_EQ(deltas, std::vector<int32_t>{1});
    EXPECT_EQ(wm_.GetWindowText(edit), "15");
    wm_.SetFocus(parent_);
    if (wm_.GetFocus() != parent_) GTEST_SKIP() << "a hidden window can't take the focus here";
    Click(spin, Point{client.right / 2, client.bottom - 3});
    EXPECT_EQ(wm_.GetFocus(), edit) << "the arrows give the focus to their buddy";
}

// --- the drop-down folder list ---------------------------------------------------------------

// The height the program gives is the dropped list's: the window keeps the
// closed one. The focus and the enabling reach the edit field inside it.
TEST_F(UserInput, AComboBoxKeepsItsClosedHeightAndPassesFocusAndEnablingToItsField) {
    const WindowHandle combo = Child(kComboBoxClass, kCbsDropDown | kCbsAutoHScroll, 700, 10, 10, 150, 120);
    ASSERT_NE(combo, 0u);
    Rect window;
    ASSERT_TRUE(wm_.GetWindowRect(combo, window));
    EXPECT_LT(window.Height(), 120);
    EXPECT_GT(window.Height(), 0);
    const WindowHandle edit = wm_.GetDlgItem(combo, 1001);
    ASSERT_NE(edit, 0u);

    wm_.EnableWindow(combo, false);
    EXPECT_FALSE(wm_.IsWindowEnabled(edit));
    wm_.EnableWindow(combo, true);
    EXPECT_TRUE(wm_.IsWindowEnabled(edit));

    wm_.SetFocus(parent_);
    if (wm_.GetFocus() != parent_) GTEST_SKIP() << "a hidden window can't take the focus here";
    wm_.SetFocus(combo);
    EXPECT_EQ(wm_.GetFocus(), edit);
}

// Removing the selected entry leaves none selected and the text as it was;
// removing one above it moves the selection with its entry; emptying the
// list empties the text.
TEST_F(UserInput, AComboBoxsSelectionFollowsRemovedEntries) {
    const WindowHandle combo = Child(kComboBoxClass, kCbsDropDown | kCbsAutoHScroll, 701, 10, 10, 150, 120);
    for (const char* folder : {"C:\\A", "C:\\B", "C:\\C", "C:\\D"}) AddString(combo, folder, kCbAddString);
    ASSERT_EQ(Send(combo, kCbSetCurSel, 2), 2);
    EXPECT_EQ(Send(combo, kCbDeleteString, 0), 3);
    EXPECT_EQ(Send(combo, kCbGetCurSel), 1) << "the entry moved up";
    EXPECT_EQ(Send(combo, kCbDeleteString, 2), 2);
    EXPECT_EQ(Send(combo, kCbGetCurSel), 1) << "an entry below";
    EXPECT_EQ(Send(combo, kCbDeleteString, 1), 1);
    EXPECT_EQ(Send(combo, kCbGetCurSel), kCbErr) << "the selected entry";
    EXPECT_EQ(wm_.GetWindowText(combo), "C:\\C");
    Send(combo, kCbResetContent);  // CB_OKAY, 0, on Windows; Wine answers 1, and the program reads neither
    EXPECT_EQ(Send(combo, kCbGetCount), 0);
    EXPECT_EQ(wm_.GetWindowText(combo), "");
}

// --- the right button and the title bar's commands ------------------------------------------

// The release of the right button asks for a context menu (WM_CONTEXTMENU,
// at the pointer on the screen); a child's default procedure passes the
// question to its parent, with the child in wParam.
TEST_F(UserInput, ARightClickAsksTheParentForAContextMenu) {
    const WindowHandle list = ListOf(2);
    const WindowHandle child = Child(testing_support::kWindowingTestClass, 0, 801, 150, 10, 100, 100);
    wm_.ShowWindow(parent_, kSwShow);
    Log().SetAnswer([&](const LoggedMessage& l) -> std::optional<LResult> {
        if (l.hwnd == parent_ && l.message == kWmContextMenu) return 0;  // no menu of the system's
        return std::nullopt;
    });
    for (const WindowHandle clicked : {list, child}) {
        SCOPED_TRACE(clicked == list ? "the list" : "a window of ours");
        Log().Clear();
        Send(clicked, kWmRButtonDown, kMkRButton, MakeLParam(4, 5));
        Send(clicked, kWmRButtonUp, 0, MakeLParam(4, 5));
        std::vector<LoggedMessage> asked;
        for (const auto& l : Logged(kWmContextMenu)) {
            if (l.hwnd == parent_) asked.push_back(l);
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(static_cast<WindowHandle>(asked[0].wParam), clicked);
        Point screen{4, 5};
        ASSERT_TRUE(wm_.ClientToScreen(clicked, screen));
        EXPECT_EQ(XFromLParam(asked[0].lParam), screen.x);
        EXPECT_EQ(YFromLParam(asked[0].lParam), screen.y);
    }
}

// An edit field answers the right click with the system's own menu (cut,
// copy, paste...), which the user closes here with Escape: the parent is
// never asked.
TEST_F(UserInput, AnEditFieldKeepsItsRightClickToItself) {
    const WindowHandle edit = Child(kEditClass, kEsAutoHScroll, 802, 10, 10, 80, 20, "15");
    ASSERT_NE(edit, 0u);
    wm_.ShowWindow(parent_, kSwShow);
    Log().Clear();
    testing_support::ChooseInNextPopupMenu(edit, '\x1B');
    Send(edit, kWmRButtonDown, kMkRButton, MakeLParam(4, 5));
    Send(edit, kWmRButtonUp, 0, MakeLParam(4, 5));
    Message m;
    while (wm_.PeekMessage(m, edit, kWmKeyDown, kWmChar, kPmRemove)) {}
    for (const auto& l : Logged(kWmContextMenu)) EXPECT_NE(l.hwnd, parent_);
    EXPECT_EQ(wm_.GetWindowText(edit), "15");
}

// The title bar's close button sends SC_CLOSE: the window procedure may
// refuse the WM_CLOSE it becomes; left to the default procedure, the window
// goes, WM_DESTROY then WM_NCDESTROY.
TEST_F(UserInput, CloseFromTheTitleBarGoesThroughWmClose) {
    wm_.ShowWindow(parent_, kSwShow);
    bool refuse = true;
    Log().SetAnswer([&](const LoggedMessage& l) -> std::optional<LResult> {
        if (l.hwnd != parent_ || l.message != kWmClose || !refuse) return std::nullopt;
        return 0;
    });
    Send(parent_, kWmSysCommand, kScClose);
    EXPECT_TRUE(wm_.IsWindow(parent_)) << "the window kept itself open";
    refuse = false;
    Send(parent_, kWmSysCommand, kScClose);
    EXPECT_FALSE(wm_.IsWindow(parent_));
    std::vector<uint32_t> order;
    for (const auto& l : Log().Entries()) {
        if (l.hwnd == parent_ && (l.message == kWmClose || l.message == kWmDestroy || l.message == kWmNcDestroy))
            order.push_back(l.message);
    }
    EXPECT_EQ(order, (std::vector<uint32_t>{kWmClose, kWmClose, kWmDestroy, kWmNcDestroy}));
}

// The minimise button sends SC_MINIMIZE: the window stays visible, iconic,
// hears WM_SIZE with SIZE_MINIMIZED, and hands the activation on.
TEST_F(UserInput, MinimiseFromTheTitleBarMakesTheWindowIconic) {
    wm_.ShowWindow(parent_, kSwShow);
    ASSERT_EQ(wm_.GetForegroundWindow(), parent_);
    Log().Clear();
    Send(parent_, kWmSysCommand, kScMinimize);
    EXPECT_TRUE(wm_.IsIconic(parent_));
    EXPECT_TRUE(wm_.IsWindowVisible(parent_));
    std::vector<WParam> sizes;
    for (const auto& l : Logged(kWmSize)) {
        if (l.hwnd == parent_) sizes.push_back(l.wParam);
    }
    EXPECT_EQ(sizes, std::vector<WParam>{kSizeMinimized});
    if (testing_support::RunningUnderWine() && wm_.GetForegroundWindow() == parent_)
        GTEST_SKIP() << "Wine leaves the window it minimises active, where Windows activates the next "
                        "top-level window (SW_MINIMIZE)";
    EXPECT_NE(wm_.GetForegroundWindow(), parent_);
}

// --- the context menu ------------------------------------------------------------------------

// The program's menus answer the entry picked by its access key
// (TPM_RETURNCMD) and post no WM_COMMAND; a grayed entry can't be picked; a
// dismissed menu answers 0.
TEST_F(UserInput, APopupMenuAnswersThePickedEntry) {
    Menus& menus = System().menus;
    wm_.ShowWindow(parent_, kSwShow);
    const MenuHandle menu = menus.CreatePopupMenu();
    ASSERT_NE(menu, 0u);
    ASSERT_TRUE(menus.AppendMenu(menu, kMfString, 11, "&Options"));
    ASSERT_TRUE(menus.AppendMenu(menu, kMfGrayed, 12, "&Suivante"));
    ASSERT_TRUE(menus.AppendMenu(menu, kMfString, 13, "&Fermer"));
    const struct {
        const char* what;
        char key;
        int answer;
    } picks[] = {{"the first", 'o', 11}, {"the third", 'F', 13}, {"the grayed one", 's', 0}, {"none", 'z', 0}};
    for (const auto& p : picks) {
        SCOPED_TRACE(p.what);
        testing_support::ChooseInNextPopupMenu(parent_, p.key);
        EXPECT_EQ(menus.TrackPopupMenu(menu, kTpmLeftAlign | kTpmRightButton | kTpmReturnCmd, 100, 100, parent_),
                  p.answer);
        Message m;
        EXPECT_FALSE(wm_.PeekMessage(m, parent_, kWmCommand, kWmCommand, kPmRemove));
        while (wm_.PeekMessage(m, parent_, kWmKeyDown, kWmKeyDown, kPmRemove)) {}
    }
    EXPECT_TRUE(menus.DestroyMenu(menu));
}

// --- painting ----------------------------------------------------------------------------------

// An invalidated window is painted once (WM_PAINT comes until the default
// procedure validates it); a hidden one isn't painted.
TEST_F(UserInput, AnInvalidatedShownWindowIsPaintedOnce) {
    wm_.ShowWindow(parent_, kSwShow);
    wm_.UpdateWindow(parent_);
    const auto paints = [&] {
        int count = 0;
        Message m;
        for (int guard = 0; guard < 100 && wm_.PeekMessage(m, 0, 0, 0, kPmRemove); ++guard) {
            if (m.hwnd == parent_ && m.message == kWmPaint) ++count;
            wm_.DispatchMessage(m);
        }
        return count;
    };
    paints();
    EXPECT_TRUE(wm_.InvalidateRect(parent_, true));
    EXPECT_EQ(paints(), 1);
    EXPECT_EQ(paints(), 0) << "painted, the window is valid";
    wm_.ShowWindow(parent_, kSwHide);
    paints();
    wm_.InvalidateRect(parent_, true);
    EXPECT_EQ(paints(), 0) << "hidden windows aren't painted";
}

// --- the taskbar's restart ---------------------------------------------------------------------

// The taskbar tells every top-level window that it (re)started, hidden,
// shown or owned, once each, and no child.
TEST_F(UserInput, TaskbarCreatedReachesEveryTopLevelWindow) {
    const WindowHandle shown = wm_.CreateWindowEx(0, testing_support::kWindowingTestClass, "Velmora",
                                                  kWsOverlappedWindow, 60, 60, 200, 120, 0, 0);
    const WindowHandle owned = wm_.CreateWindowEx(0, testing_support::kWindowingTestClass, "A propos",
                                                  kWsPopup | kWsCaption, 60, 60, 200, 120, parent_, 0);
    const WindowHandle child = Child(testing_support::kWindowingTestClass, 0, 901);
    ASSERT_TRUE(shown && owned && child);
    wm_.ShowWindow(shown, kSwShow);
    const uint32_t taskbarCreated = wm_.RegisterWindowMessage("TaskbarCreated");
    Log().Clear();
    testing_support::BroadcastTaskbarCreated();
    for (const WindowHandle hwnd : {parent_, shown, owned, child}) {
        SCOPED_TRACE(hwnd == parent_ ? "hidden" : hwnd == shown ? "shown" : hwnd == owned ? "owned" : "child");
        const auto told = std::count_if(Log().Entries().begin(), Log().Entries().end(), [&](const LoggedMessage& l) {
            return l.hwnd == hwnd && l.message == taskbarCreated;
        });
        EXPECT_EQ(told, hwnd == child ? 0 : 1);
    }
    wm_.DestroyWindow(shown);
}

// Tab, Enter, Escape and the modifier keys change nothing in a list or a
// field of their own: moving between controls and closing are the form's.
TEST_F(UserInput, TheFormsKeysChangeNothingInAListOrAField) {
    const WindowHandle list = ListOf(4);
    const WindowHandle edit = Child(kEditClass, kEsAutoHScroll, 801, 200, 10, 100, 20);
    ASSERT_NE(edit, 0u);
    Click(list, Point{5, kRow + 2});
    wm_.SetWindowText(edit, "abc");
    Send(edit, kEmSetSel, 1, 1);
    for (const uint32_t key : {kVkTab, kVkReturn, kVkEscape, kVkShift, kVkControl}) {
        SCOPED_TRACE(key);
        Log().Clear();
        testing_support::PressKey(wm_, list, key);
        testing_support::PressKey(wm_, edit, key);
        EXPECT_EQ(Selection(list), std::vector<int>{1});
        EXPECT_EQ(Send(list, kLbGetCaretIndex), 1);
        EXPECT_EQ(wm_.GetWindowText(edit), "abc");
        EXPECT_EQ(EditSelection(edit), std::make_pair(1u, 1u));
        EXPECT_TRUE(Notifications(list).empty());
        EXPECT_TRUE(Notifications(edit).empty());
    }
}

// --- what the system's input reaches ------------------------------------------------------

class SystemInput : public UserInput {
protected:
    void SetUp() override {
        UserInput::SetUp();
        // The clicks go to whatever is on screen at the pointer: the form is shown in front.
        wm_.ShowWindow(parent_, kSwShow);
        wm_.SetForegroundWindow(parent_);
    }
};

// A disabled window, or one on a disabled form, takes no click: no
// notification, no focus, no selection; a hidden one isn't there to click. Enabled and shown again, the same click works.
TEST_F(SystemInput, DisabledAndHiddenWindowsTakeNoClicks) {
    const WindowHandle button = Child(kButtonClass, kBsCheckBox, 300, 10, 10, 100, 20, "Au hasard");
    const WindowHandle list = Child(kListBoxClass, kLbsExtendedSel | kLbsNotify | kLbsHasStrings, 301, 10, 40, 120, 80);
    const WindowHandle edit = Child(kEditClass, kEsAutoHScroll, 302, 10, 140, 100, 20);
    ASSERT_TRUE(button && list && edit);
    Send(list, kLbSetItemHeight, 0, kRow);
    AddString(list, "picture-0.jpg");
    AddString(list, "picture-1.jpg");
    wm_.SetFocus(parent_);
    const struct {
        const char* name;
        WindowHandle target;
        WindowHandle disabled;
    } cases[] = {
        {"a disabled check box", button, button}, {"a check box on a disabled form", button, parent_},
        {"a disabled list", list, list},          {"a list on a disabled form", list, parent_},
        {"a disabled edit field", edit, edit},    {"an edit field on a disabled form", edit, parent_},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wm_.EnableWindow(c.disabled, false);
        Log().Clear();
        testing_support::UserClick(c.target, Point{5, 5});
        EXPECT_NE(wm_.GetFocus(), c.target);
        EXPECT_TRUE(Notifications(c.target).empty());
        wm_.EnableWindow(c.disabled, true);
    }
    EXPECT_TRUE(Selection(list).empty());

    wm_.ShowWindow(parent_, kSwHide);
    Log().Clear();
    testing_support::UserClick(button, Point{5, 5});
    EXPECT_TRUE(Notifications(button).empty());

    wm_.ShowWindow(parent_, kSwShow);
    wm_.SetForegroundWindow(parent_);
    Log().Clear();
    testing_support::UserClick(button, Point{5, 5});
    EXPECT_EQ(Notifications(button), std::vector<uint32_t>{kBnClicked});
    EXPECT_EQ(wm_.GetFocus(), button) << "a pressed button takes the focus";
    testing_support::UserClick(list, Point{5, kRow + 2});
    EXPECT_EQ(Selection(list), std::vector<int>{1});
    EXPECT_EQ(wm_.GetFocus(), list);
    Point pointer{}, expected{5, kRow + 2};
    wm_.GetCursorPos(pointer);
    wm_.ClientToScreen(list, expected);
    EXPECT_EQ(pointer.x, expected.x) << "the pointer stays where it clicked";
    EXPECT_EQ(pointer.y, expected.y);
}

// An entry picked from the dropped list becomes the selection and the text,
// the focus goes to the combo box's field, and the parent is told: the list
// dropped, then the pick and the list closing, once each.
TEST_F(SystemInput, AnEntryPickedFromTheDroppedListIsSelectedAndShown) {
    const WindowHandle combo = Child(kComboBoxClass, kCbsDropDown | kCbsAutoHScroll, 702, 10, 10, 150, 120);
    ASSERT_NE(combo, 0u);
    for (const char* minutes : {"5", "15", "60"}) AddString(combo, minutes, kCbAddString);
    wm_.SetFocus(combo);
    Log().Clear();
    testing_support::UserPickFromDropDown(combo, 1);
    EXPECT_EQ(Send(combo, kCbGetCurSel), 1);
    EXPECT_EQ(wm_.GetWindowText(combo), "15");
    EXPECT_EQ(wm_.GetParent(wm_.GetFocus()), combo) << "the focus is in the combo box's field";
    const std::vector<uint32_t> told = Notifications(combo);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), kCbnDropDown) << ::testing::PrintToString(told);
    for (const uint32_t code : {kCbnDropDown, kCbnSelEndOk, kCbnCloseUp, kCbnSelChange}) {
        EXPECT_EQ(Count(told, code), 1u) << "notification " << code << " in " << ::testing::PrintToString(told);
    }
    EXPECT_EQ(told.size(), 4u) << ::testing::PrintToString(told);

    wm_.SetFocus(parent_);
    testing_support::UserClick(combo, Point{5, 5});
    EXPECT_EQ(wm_.GetParent(wm_.GetFocus()), combo) << "a click on the text goes to the field";
}

}  // namespace
