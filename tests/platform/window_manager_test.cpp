// The window manager calls on either backend: the simulated one natively, and
// the real user32 and comctl32 controls under Wine, on hidden windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/ico_file.h"
#include "tests/support/test_host.h"
#include "tests/support/window_log.h"
#include "tests/support/windowing_fixture.h"

namespace {

using namespace platform;

using testing_support::LoggedMessage;
using testing_support::WindowLog;

const char* const kTestClass = testing_support::kWindowingTestClass;
// Row height shared with the list box the tests build: item i covers y from i * h to (i + 1) * h -
// 1, so the hit tests and simulated clicks work out their points from it.
constexpr int32_t kItemHeight = testing_support::kListItemHeight;

// Hands out a reference, so clearing, setting an answer and reading entries act on one shared log.
// Tests clear it just before the call under test, which keeps the messages of their own set-up out
// of what they check.
WindowLog& Log() { return testing_support::WindowingLog(); }

// Gives the suite its name; the state comes from the base fixture: wm_ is the window manager under
// test and parent_ the top-level window the controls hang from. parent_ starts hidden, so a test
// about activation, the focus of a frame or visibility shows it first with SW_SHOW.
class WindowingTest : public testing_support::WindowingFixture {};

// A caret of 0 is the answer both for an empty list and for a list whose caret is on its first
// item, so the caret alone can't tell whether the list has items. A refused index is reported as
// LB_ERR and leaves the caret where it was.
TEST_F(WindowingTest, ListBoxCaretRefusesIndexesOutsideTheList) {
    const WindowHandle list = ListBox();
    ASSERT_NE(list, 0u);
    EXPECT_EQ(Send(list, kLbGetCaretIndex), 0) << "an empty list";
    EXPECT_EQ(Send(list, kLbSetCaretIndex, 0), kLbErr) << "an empty list has no item 0";
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) AddString(list, name);

    // The steps run on one list and build on each other: after 1 is accepted, -1 and 3 are refused
    // and the caret must still read 1. With three items, 3 is the first index past the end.
    const struct {
        int index;
        LResult answer;
        LResult caretAfter;
    } steps[] = {
        {1, 0, 1}, {-1, kLbErr, 1}, {3, kLbErr, 1}, {2, 0, 2}, {100, kLbErr, 2}, {0, 0, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE("LB_SETCARETINDEX " + std::to_string(s.index));
        // The index travels in an unsigned WParam, so -1 arrives as a huge value. It has to be
        // refused like any other index outside the list.
        EXPECT_EQ(Send(list, kLbSetCaretIndex, static_cast<WParam>(s.index)), s.answer);
        EXPECT_EQ(Send(list, kLbGetCaretIndex), s.caretAfter);
    }
}

// LB_ITEMFROMPOINT packs two answers in one number: the low word is the nearest item and the high
// word is 1 when the point lies outside the items. Below the last item the index is still a valid
// one, so a caller that ignores the high word would take a click on blank space for a click on the
// last item.
TEST_F(WindowingTest, ListBoxItemFromPointMarksPointsBelowTheLastItem) {
    const WindowHandle list = ListBox();
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) AddString(list, name);
    const int32_t h = kItemHeight;
    Rect client;
    ASSERT_TRUE(wm_.GetClientRect(list, client));
    ASSERT_GT(client.bottom, 4 * h) << "the list must have room below its last item";

    // With three items the rows end at 3 * h - 1. Dividing y by h gives 1 for h + h / 2 and 2 for
    // 3 * h - 1; for 3 * h it would give 3, which doesn't exist, so the answer stays at item 2
    // with the outside mark set.
    const struct {
        const char* where;
        int32_t y;
        uint32_t item;
        uint32_t outside;
    } points[] = {
        {"top of the first item", 0, 0, 0},
        {"inside the second item", h + h / 2, 1, 0},
        {"last pixel of the last item", 3 * h - 1, 2, 0},
        {"first pixel below the last item", 3 * h, 2, 1},
        {"well below the last item", 3 * h + h + 2, 2, 1},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.where);
        const auto answer = static_cast<uint32_t>(Send(list, kLbItemFromPoint, 0, MakeLParam(5, p.y)));
        EXPECT_EQ(LoWord(answer), p.item);
        EXPECT_EQ(HiWord(answer), p.outside);
    }
}

TEST_F(WindowingTest, ListBoxStringsRoundTripAndNotifyNobody) {
    const WindowHandle list = ListBox();
    EXPECT_EQ(AddString(list, "C:\\Images"), 0);
    EXPECT_EQ(AddString(list, "D:\\Photos de vacances"), 1);
    EXPECT_EQ(Send(list, kLbGetCount), 2);

    char buffer[64];
    // The filler makes a write past the end visible: the 21 characters take places 0 to 20 and the
    // NUL takes 21, so place 22 must still hold an X.
    std::memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(Send(list, kLbGetText, 1, reinterpret_cast<LParam>(buffer)), 21);
    EXPECT_STREQ(buffer, "D:\\Photos de vacances");
    EXPECT_EQ(buffer[22], 'X') << "written past the text's NUL";
    EXPECT_EQ(Send(list, kLbGetTextLen, 0), 9);
    // With two strings in the list, 2 is the first index past the end; both the text and its
    // length are refused there with LB_ERR, which a caller must check before using the length to
    // size a buffer.
    EXPECT_EQ(Send(list, kLbGetText, 2, reinterpret_cast<LParam>(buffer)), kLbErr);
    EXPECT_EQ(Send(list, kLbGetTextLen, 2), kLbErr);
    EXPECT_TRUE(testing_support::ListSelection(wm_, list).empty()) << "adding selects nothing";
    EXPECT_TRUE(Notifications(list).empty()) << "messages from the program notify nobody";

    EXPECT_EQ(Send(list, kLbResetContent), 0);
    EXPECT_EQ(Send(list, kLbGetCount), 0);
    EXPECT_EQ(Send(list, kLbGetTopIndex), 0);
}

// BM_SETCHECK changes the state silently, so the program can set a check from its own code without
// running the handler it has for a user's click. Both directions are tried before the log is read,
// so neither setting nor clearing may have notified.
TEST_F(WindowingTest, ButtonCheckSetByTheProgramNotifiesNobody) {
    const struct {
        const char* name;
        uint32_t style;
    } buttons[] = {
        {"check box", kBsCheckBox},
        {"radio button", kBsRadioButton},
    };
    // Incremented before use, giving ids 201 and 202: both buttons live under the same parent
    // until the test ends, so they need different ids.
    int id = 200;
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        const WindowHandle button = Child(kButtonClass, b.style, ++id, 10, 10, 100, 20, b.name);
        ASSERT_NE(button, 0u);
        EXPECT_FALSE(Checked(button));
        Send(button, kBmSetCheck, kBstChecked);
        EXPECT_TRUE(Checked(button));
        Send(button, kBmSetCheck, kBstUnchecked);
        EXPECT_FALSE(Checked(button));
        EXPECT_TRUE(Notifications(button).empty());
    }
}

// The program's check boxes and radio buttons aren't BS_AUTO*: a click only
// notifies, and the program sets the check itself.
TEST_F(WindowingTest, AClickedButtonNotifiesAndLeavesItsCheckToTheProgram) {
    const struct {
        const char* name;
        uint32_t style;
        // Both the state before the click and the state expected after it, since the click itself
        // must not change the check. The row that starts checked would catch a control that
        // toggles on its own.
        bool checked;
    } buttons[] = {
        {"push button", kBsPushButton, false},
        {"check box", kBsCheckBox, false},
        {"checked check box", kBsCheckBox, true},
        {"radio button", kBsRadioButton, false},
    };
    int id = 300;
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        const WindowHandle button = Child(kButtonClass, b.style, ++id, 10, 10, 100, 20, b.name);
        ASSERT_NE(button, 0u);
        if (b.checked) Send(button, kBmSetCheck, kBstChecked);
        // Drops what creating the button and setting its check may have logged, so that the list
        // compared below holds the click's notifications alone and must be exactly one BN_CLICKED.
        Log().Clear();
        testing_support::PressButton(wm_, button);
        EXPECT_EQ(Notifications(button), std::vector<uint32_t>{kBnClicked});
        EXPECT_EQ(Checked(button), b.checked);
        wm_.DestroyWindow(button);
    }
}

// Follows one drop-down combo box through its life: filling, selecting, searching, deleting and
// free text. The steps share the same four items, so their order matters: the searches count on
// all four, and the deletions come after them.
TEST_F(WindowingTest, ComboBoxSelectionShowsInItsText) {
    const WindowHandle combo = Child(kComboBoxClass, kCbsDropDown | kCbsAutoHScroll, 500, 10, 10, 150, 120);
    ASSERT_NE(combo, 0u);
    for (const char* minutes : {"1", "5", "15", "Cinq heures"}) AddString(combo, minutes, kCbAddString);
    EXPECT_EQ(Send(combo, kCbGetCount), 4);
    EXPECT_EQ(Send(combo, kCbGetCurSel), kCbErr);

    // CB_SETCURSEL answers the index it selected, and the item's string is copied to the edit
    // field: index 2 of "1", "5", "15", "Cinq heures" gives the text "15".
    EXPECT_EQ(Send(combo, kCbSetCurSel, 2), 2);
    EXPECT_EQ(wm_.GetWindowText(combo), "15");
    EXPECT_EQ(Send(combo, kCbGetCurSel), 2);
    // Index -1 clears the selection and the text. The answer is CB_ERR although the request was
    // carried out, so here that value isn't a sign of failure.
    EXPECT_EQ(Send(combo, kCbSetCurSel, static_cast<WParam>(-1)), kCbErr);
    EXPECT_EQ(wm_.GetWindowText(combo), "") << "no selection, no text";
    EXPECT_EQ(Send(combo, kCbGetCurSel), kCbErr);

    char buffer[32];
    std::memset(buffer, 'X', sizeof buffer);
    // The answer is the length without the NUL, 11 for "Cinq heures", so the buffer needs at least
    // one byte more than that.
    EXPECT_EQ(Send(combo, kCbGetLbText, 3, reinterpret_cast<LParam>(buffer)), 11);
    EXPECT_STREQ(buffer, "Cinq heures");
    EXPECT_EQ(Send(combo, kCbGetLbTextLen, 0), 1);

    // The start is the item before the first one examined, with -1 for the top of the list.
    // Looking for "1" from -1 finds item 0; from 0 the search begins at item 1, passes "5" and
    // stops at "15", item 2. The match is on the beginning of the string and ignores case, so
    // "CINQ H" finds "Cinq heures".
    const struct {
        const char* prefix;
        int start;
        LResult found;
    } searches[] = {
        {"1", -1, 0}, {"1", 0, 2}, {"cinq", -1, 3}, {"CINQ H", -1, 3}, {"2", -1, kCbErr},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(std::string("CB_FINDSTRING ") + s.prefix + " after " + std::to_string(s.start));
        EXPECT_EQ(Send(combo, kCbFindString, static_cast<WParam>(s.start), reinterpret_cast<LParam>(s.prefix)),
                  s.found);
    }

    // CB_DELETESTRING answers how many items are left: four become three. The valid indexes then
    // end at 2, so deleting 3 is refused, though it named the last item a moment before.
    EXPECT_EQ(Send(combo, kCbDeleteString, 0), 3);
    EXPECT_EQ(Send(combo, kCbDeleteString, 3), kCbErr);
    // The edit field of a drop-down combo box takes text that matches no item, so the text read
    // back can be a value the list doesn't hold.
    EXPECT_TRUE(wm_.SetWindowText(combo, "42"));
    EXPECT_EQ(wm_.GetWindowText(combo), "42");
}

// Unlike list boxes and buttons, an edit field does notify its parent of a change the program
// makes. A handler of EN_CHANGE that sets the text of the same field would therefore be called
// again from inside its own call.
TEST_F(WindowingTest, EditTextSetByTheProgramReportsAChange) {
    const WindowHandle edit = Child(kEditClass, kEsAutoHScroll, 600, 10, 10, 60, 20, "15");
    ASSERT_NE(edit, 0u);
    EXPECT_EQ(wm_.GetWindowText(edit), "15");
    Log().Clear();
    EXPECT_TRUE(wm_.SetWindowText(edit, "abc"));
    EXPECT_EQ(wm_.GetWindowText(edit), "abc");
    const std::vector<uint32_t> codes = Notifications(edit);
    // Asks just that EN_CHANGE is among the codes, not that it is alone: an edit control may send
    // other notifications around the same change.
    EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<uint32_t>(kEnChange)), codes.end());
}

// The combo box's completion reads where the typed part ends from EM_GETSEL's
// answer and selects the completed rest with EM_SETSEL, up to the end with
// -1. Text set by the program leaves the caret at its start.
TEST_F(WindowingTest, EditSelectionSetAndReadBack) {
    const WindowHandle edit = Child(kEditClass, kEsAutoHScroll, 601, 10, 10, 60, 20, "Cinq heures");
    ASSERT_NE(edit, 0u);
    // EM_GETSEL's answer holds the start in the low word and the end in the high word. Equal
    // halves mean a bare caret with nothing selected.
    EXPECT_EQ(static_cast<uint32_t>(Send(edit, kEmGetSel)), MakeLong(0, 0));
    // "Cinq heures" has 11 characters, so an end of -1 reads back as 11, and so does 40. Each row
    // replaces the selection of the row before, which is why the rows need no reset between them.
    const struct {
        int start, end;
        uint32_t from, to;
    } cases[] = {
        {4, -1, 4, 11},    // the completed rest selected
        {11, 11, 11, 11},  // the caret at the end, nothing selected
        {2, 2, 2, 2},      // the caret inside
        {0, -1, 0, 11},    // all of it
        {3, 7, 3, 7},      // a part
        {6, 40, 6, 11},    // an end past the text stops at it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ", " + std::to_string(c.end));
        // EM_SETSEL has no answer to rely on: Windows documents none, Wine answers 1.
        Send(edit, kEmSetSel, static_cast<WParam>(c.start), static_cast<LParam>(c.end));
        EXPECT_EQ(static_cast<uint32_t>(Send(edit, kEmGetSel)), MakeLong(c.from, c.to));
    }
    // The last row left 6 to 11 selected, and the new text has two characters. Setting the text
    // must bring the selection back to 0, 0, not keep places that no longer exist.
    EXPECT_TRUE(wm_.SetWindowText(edit, "15"));
    EXPECT_EQ(static_cast<uint32_t>(Send(edit, kEmGetSel)), MakeLong(0, 0));
}

// PostQuitMessage doesn't queue WM_QUIT in line with the others: it is handed out once no posted
// message is waiting. The third message is posted after the quit request and must still be seen
// before it.
TEST_F(WindowingTest, PostedMessagesComeInOrderAndWmQuitLast) {
    const uint32_t first = kWmApp + 1, second = kWmApp + 2, third = kWmApp + 3;
    ASSERT_TRUE(wm_.PostMessage(parent_, first, 1, 0));
    ASSERT_TRUE(wm_.PostMessage(parent_, second, 2, 0));
    wm_.PostQuitMessage(7);
    ASSERT_TRUE(wm_.PostMessage(parent_, third, 3, 0));

    std::vector<uint32_t> seen;
    Message m;
    // PeekMessage doesn't wait, so the loop ends by itself when the queue is empty; the guard
    // bounds it should messages keep coming. In both cases a missing WM_QUIT shows in the
    // comparison after the loop.
    for (int guard = 0; guard < 1000 && wm_.PeekMessage(m, 0, 0, 0, kPmRemove); ++guard) {
        if (m.message == kWmQuit) {
            EXPECT_EQ(m.wParam, 7u);
            seen.push_back(m.message);
            // WM_QUIT belongs to no window, so the loop stops here and doesn't dispatch it.
            break;
        }
        // The real system may queue messages of its own. They are dispatched like the rest, but
        // just those posted to parent_ from WM_APP up are recorded, so they can't upset the
        // expected order.
        if (m.hwnd == parent_ && m.message >= kWmApp) seen.push_back(m.message);
        wm_.DispatchMessage(m);
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{first, second, third, kWmQuit}));
    // The filter covers the three test messages, so this shows that they were removed as they were
    // read and that none came twice.
    EXPECT_FALSE(wm_.PeekMessage(m, parent_, kWmApp, kWmApp + 10, kPmRemove));
}

// The program's usual message loop: GetMessage answers a positive value for an ordinary message
// and 0 for WM_QUIT, with the message still filled in so the exit code can be read from wParam.
TEST_F(WindowingTest, GetMessageEndsWithWmQuit) {
    ASSERT_TRUE(wm_.PostMessage(parent_, kWmApp + 4, 0, 0));
    wm_.PostQuitMessage(3);
    bool dispatched = false;
    Message m;
    // Starts positive and keeps the last answer. If the guard runs out, the condition stops before
    // calling GetMessage again and this stays above 0, so the check for 0 fails instead of the
    // test hanging.
    int got = 1;
    for (int guard = 0; guard < 1000 && (got = wm_.GetMessage(m, 0, 0, 0)) > 0; ++guard) {
        wm_.TranslateMessage(m);
        wm_.DispatchMessage(m);
        if (m.message == kWmApp + 4) dispatched = true;
    }
    EXPECT_EQ(got, 0);
    EXPECT_EQ(m.message, static_cast<uint32_t>(kWmQuit));
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_TRUE(dispatched);
    bool reached = false;
    for (const auto& l : Log().Entries()) reached = reached || (l.hwnd == parent_ && l.message == kWmApp + 4);
    EXPECT_TRUE(reached) << "DispatchMessage calls the window procedure";
}

TEST_F(WindowingTest, SubclassSeesMessagesFirstAndPassesThemOn) {
    const WindowHandle list = ListBox();
    std::vector<uint32_t> seen;
    // Declared before the call because the lambda captures it by reference, while its value is
    // known when SubclassWindow returns. The lambda also writes to seen, so the list box must be
    // destroyed before these locals go out of scope.
    WindowProc previous;
    previous = wm_.SubclassWindow(list, [&](WindowHandle h, uint32_t m, WParam w, LParam l) -> LResult {
        seen.push_back(m);
        // The list holds two strings when it is asked, so an answer of 99 can come from nowhere
        // but the subclass.
        if (m == kLbGetCount) return 99;  // answered here, never reaches the list box
        return wm_.CallWindowProc(previous, h, m, w, l);
    });
    ASSERT_TRUE(previous);
    EXPECT_EQ(AddString(list, "a.jpg"), 0);
    EXPECT_EQ(AddString(list, "b.jpg"), 1);
    EXPECT_EQ(Send(list, kLbGetCount), 99);
    EXPECT_EQ(Send(list, kWmMouseMove, 0, MakeLParam(4, 20)), 0);
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<uint32_t>(kWmMouseMove)), seen.end());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), static_cast<uint32_t>(kLbAddString)), 2);
    wm_.DestroyWindow(list);  // before the subclass's captures go
}

// An exception can't be allowed to unwind through the system's own frames between the sender and
// the window procedure. It is caught at the procedure and given to the handler, and the sender
// gets an ordinary answer.
TEST_F(WindowingTest, ExceptionFromAWindowProcedureGoesToTheHandler) {
    std::string caught;
    wm_.SetExceptionHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    });
    const WindowHandle button = Child(kButtonClass, kBsPushButton, 800, 10, 10, 80, 24, "Valider");
    WindowProc previous;
    previous = wm_.SubclassWindow(button, [&](WindowHandle h, uint32_t m, WParam w, LParam l) -> LResult {
        if (m == kWmApp) throw std::runtime_error("Le dossier n'existe pas");
        return wm_.CallWindowProc(previous, h, m, w, l);
    });
    // The procedure threw before it answered, so the sender receives 0. The window outlives the
    // exception and can go on taking messages.
    EXPECT_EQ(Send(button, kWmApp, 0, 0), 0);
    EXPECT_EQ(caught, "Le dossier n'existe pas");
    EXPECT_TRUE(wm_.IsWindow(button));
    wm_.DestroyWindow(button);
}

// Destroying a window takes down the whole tree under it in one call. During WM_DESTROY the
// children still exist, so a parent can still read them there; by its WM_NCDESTROY they are gone.
TEST_F(WindowingTest, DestroyingAWindowTakesItsChildren) {
    const WindowHandle child = wm_.CreateWindowEx(0, kTestClass, "", kWsChild | kWsVisible, 0, 0, 50, 50, parent_, 900);
    const WindowHandle list = ListBox();
    ASSERT_NE(child, 0u);
    EXPECT_EQ(wm_.GetParent(child), parent_);
    EXPECT_EQ(wm_.GetDlgItem(parent_, 900), child);
    Log().Clear();
    ASSERT_TRUE(wm_.DestroyWindow(parent_));
    EXPECT_FALSE(wm_.IsWindow(parent_));
    EXPECT_FALSE(wm_.IsWindow(child));
    EXPECT_FALSE(wm_.IsWindow(list));

    // Keeps just the two destruction messages, in the order logged, so others that come in between
    // don't matter. The list box is destroyed too but has no entry in the expected order.
    std::vector<std::pair<WindowHandle, uint32_t>> order;
    for (const auto& l : Log().Entries()) {
        if (l.message == kWmDestroy || l.message == kWmNcDestroy) order.emplace_back(l.hwnd, l.message);
    }
    const std::vector<std::pair<WindowHandle, uint32_t>> expected = {
        {parent_, kWmDestroy}, {child, kWmDestroy}, {child, kWmNcDestroy}, {parent_, kWmNcDestroy}};
    EXPECT_EQ(order, expected) << "WM_DESTROY top down, WM_NCDESTROY bottom up";
}

TEST_F(WindowingTest, WindowStateRoundTrips) {
    EXPECT_EQ(wm_.GetClassName(parent_), kTestClass);
    EXPECT_TRUE(wm_.SetWindowText(parent_, "Velmora - réglages"));
    EXPECT_EQ(wm_.GetWindowText(parent_), "Velmora - réglages");

    // Confirms the starting point the other tests build on: the parent window is created without
    // WS_VISIBLE.
    const int32_t style = wm_.GetWindowLong(parent_, kGwlStyle);
    EXPECT_EQ(static_cast<uint32_t>(style) & kWsVisible, 0u);

    // EnableWindow answers whether the window was disabled before the call, not whether the call
    // worked. Disabling an enabled window therefore answers false, and enabling it again answers
    // true.
    EXPECT_FALSE(wm_.EnableWindow(parent_, false)) << "was enabled";
    EXPECT_FALSE(wm_.IsWindowEnabled(parent_));
    EXPECT_TRUE(wm_.EnableWindow(parent_, true)) << "was disabled";
    EXPECT_TRUE(wm_.IsWindowEnabled(parent_));

    // Registered messages are numbered from 0xC000, clear of the WM_APP range the tests post from.
    // The same name gives the same number, which lets separate pieces of code agree on a message
    // by its name.
    const uint32_t first = wm_.RegisterWindowMessage("VelmoraShowWindow");
    EXPECT_GE(first, 0xC000u);
    EXPECT_EQ(wm_.RegisterWindowMessage("velmorashowwindow"), first) << "names ignore case";
    EXPECT_NE(wm_.RegisterWindowMessage("VelmoraOther"), first);
}

// The class library gives every form the application's two icons; each
// WM_SETICON answers the icon of that size the window had before.
TEST_F(WindowingTest, WmSetIconAnswersThePreviousIconOfItsSize) {
    Icons& icons = System().icons;
    const IconHandle big = icons.CreateIconFromIcoFile(testing_support::IcoFile({32}));
    const IconHandle small = icons.CreateIconFromIcoFile(testing_support::IcoFile({16}));
    ASSERT_TRUE(big && small);
    EXPECT_EQ(Send(parent_, kWmSetIcon, kIconBig, static_cast<LParam>(big)), 0) << "none before";
    EXPECT_EQ(Send(parent_, kWmSetIcon, kIconSmall, static_cast<LParam>(small)), 0) << "none of this size before";
    // The slot named in wParam decides, not the size of the picture: the small icon goes in the
    // big slot and the big icon comes back. The small slot is untouched, as the next answer shows.
    EXPECT_EQ(static_cast<IconHandle>(Send(parent_, kWmSetIcon, kIconBig, static_cast<LParam>(small))), big);
    // A handle of 0 empties the slot and still answers the icon that was there. Taking an icon off
    // the window doesn't destroy it, so both are destroyed explicitly below.
    EXPECT_EQ(static_cast<IconHandle>(Send(parent_, kWmSetIcon, kIconSmall, 0)), small);
    wm_.DestroyWindow(parent_);  // before its icons go
    icons.DestroyIcon(big);
    icons.DestroyIcon(small);
}

TEST_F(WindowingTest, ChildGeometryIsRelativeToTheParentsClientArea) {
    const WindowHandle child = Child(kTestClass, 0, 950, 30, 40, 100, 20, "Intervalle");
    Rect client;
    ASSERT_TRUE(wm_.GetClientRect(child, client));
    EXPECT_EQ(client.Width(), 100);
    EXPECT_EQ(client.Height(), 20);
    Rect window;
    ASSERT_TRUE(wm_.GetWindowRect(child, window));
    // GetWindowRect answers screen coordinates, while children are placed relative to the parent's
    // client area. Converting the client corner 0, 0 to the screen gives the offset to subtract;
    // it stays valid after the child moves because the parent doesn't.
    Point origin{0, 0};
    ASSERT_TRUE(wm_.ClientToScreen(parent_, origin));
    EXPECT_EQ(window.left - origin.x, 30);
    EXPECT_EQ(window.top - origin.y, 40);

    ASSERT_TRUE(wm_.MoveWindow(child, 5, 6, 70, 30, false));
    ASSERT_TRUE(wm_.GetWindowRect(child, window));
    EXPECT_EQ(window.left - origin.x, 5);
    EXPECT_EQ(window.top - origin.y, 6);
    EXPECT_EQ(window.Width(), 70);
    EXPECT_EQ(window.Height(), 30);
}

// The steps act on the same window in turn, so what one row leaves visible is what the next row
// must report as visible before. ShowWindow answers that earlier state, not success: hiding twice
// answers true, then false. A minimised window counts as visible.
TEST_F(WindowingTest, ShowWindowCommands) {
    const struct {
        const char* name;
        int command;
        bool visibleBefore;
        bool visible;
        bool iconic;
    } steps[] = {
        {"SW_SHOWMINNOACTIVE", kSwShowMinNoActive, false, true, true},
        {"SW_RESTORE", kSwRestore, true, true, false},
        {"SW_HIDE", kSwHide, true, false, false},
        {"SW_HIDE again", kSwHide, false, false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(wm_.ShowWindow(parent_, s.command), s.visibleBefore);
        EXPECT_EQ(wm_.IsWindowVisible(parent_), s.visible);
        EXPECT_EQ(wm_.IsIconic(parent_), s.iconic);
    }
}

}  // namespace

namespace {

TEST_F(WindowingTest, FocusAloneClicksNoRadioButton) {
    const WindowHandle radio = Child(kButtonClass, kBsRadioButton, 1001, 10, 10, 100, 20, "Au hasard");
    const WindowHandle other = Child(kButtonClass, kBsPushButton, 1002, 10, 40, 100, 20, "Valider");
    for (const bool check : {false, true}) {
        SCOPED_TRACE(check ? "checked" : "unchecked");
        // Moves the focus away first, so that focusing the radio button below is a real change. On
        // the second pass it still has the focus from the first, and SetFocus would otherwise have
        // nothing to do.
        wm_.SetFocus(other);
        Send(radio, kBmSetCheck, check ? kBstChecked : kBstUnchecked);
        Log().Clear();
        wm_.SetFocus(radio);
        if (wm_.GetFocus() != radio) GTEST_SKIP() << "a hidden window's child can't take the focus here";
        EXPECT_TRUE(Notifications(radio).empty());
        EXPECT_EQ(Checked(radio), check);
    }
}

// The control edits its own style as its check changes: WS_TABSTOP is set with the check and
// removed with it. Code that writes back a style saved earlier would undo this.
TEST_F(WindowingTest, CheckingARadioButtonMakesItATabStop) {
    const WindowHandle radio = Child(kButtonClass, kBsRadioButton, 1101, 10, 10, 100, 20, "Dans l'ordre");
    const uint32_t tabStop = kWsTabStop;
    Send(radio, kBmSetCheck, kBstChecked);
    EXPECT_NE(static_cast<uint32_t>(wm_.GetWindowLong(radio, kGwlStyle)) & tabStop, 0u);
    Send(radio, kBmSetCheck, kBstUnchecked);
    EXPECT_EQ(static_cast<uint32_t>(wm_.GetWindowLong(radio, kGwlStyle)) & tabStop, 0u);
}

// The selection index and the text can drift apart. Item 1 is "15"; setting the text to "5"
// matches item 0, yet the index stays 1. A reader who wants what the field shows must take the
// text, not the selected item.
TEST_F(WindowingTest, ComboTextSetByTheProgramKeepsTheSelectionAndTypingDropsIt) {
    const WindowHandle combo = Child(kComboBoxClass, kCbsDropDown | kCbsAutoHScroll, 1201, 10, 10, 150, 120);
    for (const char* minutes : {"5", "15"}) AddString(combo, minutes, kCbAddString);
    ASSERT_EQ(Send(combo, kCbSetCurSel, 1), 1);
    EXPECT_TRUE(wm_.SetWindowText(combo, "5"));
    EXPECT_EQ(Send(combo, kCbGetCurSel), 1) << "the text no longer matches, the selection stays";

    // Typing reaches the edit field inside the combo box (id 1001) as WM_CHAR.
    const WindowHandle edit = wm_.GetDlgItem(combo, 1001);
    ASSERT_NE(edit, 0u);
    EXPECT_EQ(wm_.GetParent(edit), combo);
    // The character goes in at the caret, which is at 0, so "5" becomes "05" and not "50". Typing,
    // unlike text set by the program, drops the selection.
    Send(edit, kWmChar, '0', 1);
    EXPECT_EQ(wm_.GetWindowText(combo), "05") << "the caret stands at the start of text set by the program";
    EXPECT_EQ(Send(combo, kCbGetCurSel), kCbErr);
}

TEST_F(WindowingTest, ItemFromPointInAnEmptyListIsOutside) {
    const WindowHandle list = ListBox();
    const auto answer = static_cast<uint32_t>(Send(list, kLbItemFromPoint, 0, MakeLParam(5, 5)));
    EXPECT_EQ(HiWord(answer), 1u);
    // Read as an unsigned word the item would be 65535, so the outside mark in the high word has
    // to be looked at before the index is used.
    EXPECT_EQ(LoWord(answer), 0xFFFFu) << "the nearest item of none: -1";
}

}  // namespace

namespace {

// What the system controls make of the mouse messages a user's click brings.
TEST_F(WindowingTest, ListBoxFollowsClicksWithTheirKeys) {
    const WindowHandle list = ListBox();
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) AddString(list, name);
    const int32_t h = kItemHeight;
    // The clicks build on each other. Control toggles item 3 on and then off, and the second time
    // leaves the caret and the anchor on it. Shift then selects from the anchor 3 to the clicked
    // item 2, giving 2 and 3 and dropping item 1. A plain click replaces the lot.
    const struct {
        const char* click;
        int item;
        uint32_t keys;
        std::vector<int> selected;
        LResult caret;
    } clicks[] = {
        {"click", 1, 0, {1}, 1},
        {"ctrl-click", 3, kMkControl, {1, 3}, 3},
        {"ctrl-click again", 3, kMkControl, {1}, 3},
        {"shift-click", 2, kMkShift, {2, 3}, 2},
        {"click", 0, 0, {0}, 0},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(std::string(c.click) + " on item " + std::to_string(c.item));
        Log().Clear();
        // Aims at the middle of the row: item 3 gives y = 3 * h + h / 2. The left button's own
        // flag goes with the press and not with the release, as in real mouse input.
        Send(list, kWmLButtonDown, kMkLButton | c.keys, MakeLParam(5, c.item * h + h / 2));
        Send(list, kWmLButtonUp, c.keys, MakeLParam(5, c.item * h + h / 2));
        EXPECT_EQ(testing_support::ListSelection(wm_, list), c.selected);
        EXPECT_EQ(Send(list, kLbGetCaretIndex), c.caret);
        const std::vector<uint32_t> codes = Notifications(list);
        // One selection change for the press and release together, so a handler runs once per
        // click.
        EXPECT_EQ(std::count(codes.begin(), codes.end(), static_cast<uint32_t>(kLbnSelChange)), 1);
    }
}

// The spin edit takes each step itself and refuses the arrows' own: what it
// relies on is that a click on an arrow asks the parent first, once, with
// the arrow's direction, and that a refused step leaves the field alone.
TEST_F(WindowingTest, UpDownArrowClickAsksTheParentFirst) {
    // Registers the common control classes; the up-down control can't be created before this.
    wm_.InitCommonControls();
    const WindowHandle edit = Child(kEditClass, kEsAutoHScroll, 1400, 10, 10, 60, 20, "15");
    const WindowHandle spin = Child(kUpDownClass, kUdsAlignRight, 1401, 70, 10, 16, 20);
    ASSERT_NE(spin, 0u);
    Send(spin, kUdmSetBuddy, edit);
    Send(spin, kUdmSetRange32, 1, 120);
    std::vector<int32_t> deltas;
    WindowProc previous;
    previous = wm_.SubclassWindow(parent_, [&](WindowHandle h, uint32_t m, WParam w, LParam l) -> LResult {
        // The cast is made for whatever message arrives, but the pointer is followed after the
        // test for WM_NOTIFY. That test must stay first: for other messages lParam is no pointer
        // to this structure.
        const auto* change = reinterpret_cast<const NotifyUpDown*>(l);
        if (m == kWmNotify && change->hdr.hwndFrom == spin && change->hdr.code == kUdnDeltaPos) {
            EXPECT_EQ(change->hdr.idFrom, 1401u);
            deltas.push_back(change->delta);
            // A non-zero answer to UDN_DELTAPOS cancels the step, so the control leaves its
            // buddy's text alone. Passing the message on would let the step through and change the
            // "15" checked below.
            return 1;  // refused, as the spin edit refuses it
        }
        return wm_.CallWindowProc(previous, h, m, w, l);
    });
    Rect client;
    ASSERT_TRUE(wm_.GetClientRect(spin, client));
    // The control is split in two halves, the up arrow above the down arrow: 2 pixels from the top
    // hits one and 3 pixels from the bottom the other. The expected delta is +1 for up and -1 for
    // down.
    const struct {
        const char* arrow;
        int32_t y;
        int32_t delta;
    } clicks[] = {{"up", 2, 1}, {"down", client.bottom - 3, -1}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.arrow);
        deltas.clear();
        Send(spin, kWmLButtonDown, kMkLButton, MakeLParam(client.right / 2, c.y));
        Send(spin, kWmLButtonUp, 0, MakeLParam(client.right / 2, c.y));
        EXPECT_EQ(deltas, std::vector<int32_t>{c.delta});
        EXPECT_EQ(wm_.GetWindowText(edit), "15") << "the step was refused";
    }
    wm_.DestroyWindow(parent_);  // before the subclass's captures go
}

}  // namespace

namespace {

TEST_F(WindowingTest, FocusMovesWithItsMessagesAndLeavesDisabledWindows) {
    const WindowHandle edit = Child(kEditClass, kEsAutoHScroll | kWsBorder, 1500, 10, 10, 60, 20, "15");
    const WindowHandle button = Child(kButtonClass, kBsPushButton, 1501, 10, 40, 80, 24, "Valider");
    wm_.SetFocus(button);
    if (wm_.GetFocus() != button) GTEST_SKIP() << "a hidden window's child can't take the focus here";

    // The answer is the window to go back to, which lets a caller borrow the focus and return it.
    EXPECT_EQ(wm_.SetFocus(edit), button) << "SetFocus answers the window that had the focus";
    EXPECT_EQ(wm_.GetFocus(), edit);
    EXPECT_EQ(wm_.SetFocus(button), edit);

    wm_.EnableWindow(button, false);
    EXPECT_EQ(wm_.GetFocus(), 0u) << "disabling the focus window takes the focus away";
    // The answer is 0 both when the call is refused and when no window had the focus, so the
    // GetFocus that follows is what shows the refusal.
    EXPECT_EQ(wm_.SetFocus(button), 0u);
    EXPECT_EQ(wm_.GetFocus(), 0u) << "a disabled window can't take the focus";
    wm_.EnableWindow(button, true);
    wm_.SetFocus(edit);
    ASSERT_TRUE(wm_.DestroyWindow(edit));
    EXPECT_NE(wm_.GetFocus(), edit);
}

}  // namespace

// What Windows does around activation, the focus, closing and the pointer,
// which the program's windows rely on.
namespace {

// A top-level window of the test class: overlapped, or a popup; shown or not.
WindowHandle TopLevel(WindowManager& wm, uint32_t style, WindowHandle owner, const char* text) {
    // For a style without WS_CHILD, CreateWindowEx takes the parent argument as the owner: the
    // window stays top-level but is hidden, shown and destroyed along with it. An owner of 0 makes
    // it independent.
    return wm.CreateWindowEx(0, kTestClass, text, style, 60, 60, 200, 120, owner, 0);
}

// Matches the window, the message and wParam; lParam isn't compared, so a test that depends on it
// has to read the log's entries itself.
bool Received(WindowHandle hwnd, uint32_t message, WParam wParam) { return Log().Received(hwnd, message, wParam); }

// Activation gives the focus to the frame, so a child that had it loses it when another window is
// activated and doesn't get it back. A form that wants its control focused again must remember it
// and call SetFocus itself.
TEST_F(WindowingTest, ActivationFocusesTheFrameAndAChildLosesTheFocusWithIt) {
    const WindowHandle button = Child(kButtonClass, kBsPushButton, 2001, 10, 10, 80, 24, "Valider");
    const WindowHandle other = TopLevel(wm_, kWsOverlappedWindow, 0, "Autre");
    wm_.ShowWindow(parent_, kSwShow);
    EXPECT_EQ(wm_.GetForegroundWindow(), parent_) << "showing activates";
    EXPECT_EQ(wm_.GetFocus(), parent_) << "the frame has the focus, not a child";
    wm_.SetFocus(button);
    ASSERT_EQ(wm_.GetFocus(), button);

    wm_.ShowWindow(other, kSwShow);
    EXPECT_EQ(wm_.GetForegroundWindow(), other);
    EXPECT_EQ(wm_.GetFocus(), other);
    wm_.SetForegroundWindow(parent_);
    EXPECT_EQ(wm_.GetForegroundWindow(), parent_);
    EXPECT_EQ(wm_.GetFocus(), parent_) << "the child's focus isn't given back";
    wm_.DestroyWindow(other);
}

TEST_F(WindowingTest, HidingAnActivePopupActivatesItsOwner) {
    const WindowHandle popup = TopLevel(wm_, kWsPopup | kWsCaption | kWsSysMenu, parent_, "A propos");
    wm_.ShowWindow(parent_, kSwShow);
    wm_.ShowWindow(popup, kSwShow);
    ASSERT_EQ(wm_.GetForegroundWindow(), popup);
    wm_.ShowWindow(popup, kSwHide);
    EXPECT_EQ(wm_.GetForegroundWindow(), parent_);
    EXPECT_EQ(wm_.GetFocus(), parent_);
}

// The application window is hidden while the program's forms are shown: it
// hears of the program's activation only through WM_ACTIVATEAPP.
TEST_F(WindowingTest, WmActivateAppReachesTheThreadsHiddenWindowsToo) {
    const WindowHandle shown = TopLevel(wm_, kWsOverlappedWindow, 0, "Velmora");
    wm_.ShowWindow(shown, kSwShow);
    ASSERT_EQ(wm_.GetForegroundWindow(), shown);
    Log().Clear();
    wm_.ShowWindow(shown, kSwHide);  // none of this thread's windows can take the activation
    // Compared with the hidden window and not with 0, since on a real desktop another program's
    // window may come to the front.
    EXPECT_NE(wm_.GetForegroundWindow(), shown);
    EXPECT_TRUE(Received(parent_, kWmActivateApp, 0)) << "the program is left";
    Log().Clear();
    wm_.ShowWindow(shown, kSwShow);
    EXPECT_TRUE(Received(parent_, kWmActivateApp, 1)) << "the program is back";
    EXPECT_TRUE(Received(shown, kWmActivateApp, 1));
    EXPECT_FALSE(Received(parent_, kWmActivate, kWaActive)) << "a hidden window isn't activated";
    Log().Clear();
    const WindowHandle second = TopLevel(wm_, kWsOverlappedWindow, 0, "Autre");
    wm_.ShowWindow(second, kSwShow);
    ASSERT_EQ(wm_.GetForegroundWindow(), second);
    // WM_ACTIVATEAPP marks the passage between programs. A switch from one window to another of
    // the same thread must not look like the user coming back.
    EXPECT_FALSE(Received(parent_, kWmActivateApp, 1)) << "not between two windows of the same program";
    wm_.DestroyWindow(second);
    wm_.DestroyWindow(shown);
}

// A class is registered once; a window of no registered class, a child
// without a parent, and a window whose procedure refuses its creation are
// not made.
TEST_F(WindowingTest, WhatCantBeMadeIsRefused) {
    EXPECT_FALSE(Log().RegisterClass(wm_, kTestClass)) << "a second class of the same name";
    EXPECT_EQ(wm_.CreateWindowEx(0, "VelmoraNoSuchClass", "", kWsOverlappedWindow, 0, 0, 50, 50, 0, 0), 0u);
    EXPECT_EQ(wm_.CreateWindowEx(0, kTestClass, "", kWsChild, 0, 0, 50, 50, 0, 1), 0u) << "a child needs a parent";
    const struct {
        const char* name;
        uint32_t message;
        LResult refusal;
    } refusals[] = {{"WM_NCCREATE answered 0", kWmNcCreate, 0}, {"WM_CREATE answered -1", kWmCreate, -1}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        // The hook is asked about each logged message: a value becomes the window procedure's
        // answer, while nullopt lets the message take its normal course. The two refusals differ,
        // as 0 refuses WM_NCCREATE but accepts WM_CREATE, where -1 is the refusal.
        Log().SetAnswer([&](const LoggedMessage& l) -> std::optional<LResult> {
            if (l.message == r.message) return r.refusal;
            return std::nullopt;
        });
        EXPECT_EQ(TopLevel(wm_, kWsOverlappedWindow, 0, "Refus"), 0u);
        // Takes the hook off before the row it refers to goes out of scope. Left in place after
        // the last row, it would also refuse the window created after the loop, which must
        // succeed.
        Log().SetAnswer(nullptr);
    }
    EXPECT_NE(TopLevel(wm_, kWsOverlappedWindow, parent_, "Accepte"), 0u);
}

// A child shows only while every window above it is shown, whatever its own style.
TEST_F(WindowingTest, AChildIsVisibleOnlyWhileItsParentIs) {
    const WindowHandle panel = Child(kTestClass, 0, 3001, 10, 10, 200, 100);
    const WindowHandle button =
        wm_.CreateWindowEx(0, kButtonClass, "Valider", kWsChild | kWsVisible | kBsPushButton, 5, 5, 80, 24, panel, 3002);
    ASSERT_TRUE(panel && button);
    // The button has WS_VISIBLE in its own style and still isn't visible, because IsWindowVisible
    // looks at the windows above it as well. The style alone can't answer whether the user sees
    // it.
    EXPECT_FALSE(wm_.IsWindowVisible(button)) << "the form is hidden";
    wm_.ShowWindow(parent_, kSwShow);
    EXPECT_TRUE(wm_.IsWindowVisible(button));
    // Hiding the panel leaves the button's own style alone, so showing the panel again is enough
    // to bring the button back.
    wm_.ShowWindow(panel, kSwHide);
    EXPECT_FALSE(wm_.IsWindowVisible(button));
    wm_.ShowWindow(panel, kSwShow);
    EXPECT_TRUE(wm_.IsWindowVisible(button));
}

// Showing a window with SW_SHOWNA, or minimised with SW_SHOWMINNOACTIVE,
// leaves the active window as it was.
TEST_F(WindowingTest, ShowingWithoutActivatingLeavesTheActiveWindow) {
    wm_.ShowWindow(parent_, kSwShow);
    ASSERT_EQ(wm_.GetForegroundWindow(), parent_);
    for (const int command : {kSwShowNa, kSwShowMinNoActive}) {
        SCOPED_TRACE(command);
        const WindowHandle other = TopLevel(wm_, kWsOverlappedWindow, 0, "Autre");
        ASSERT_NE(other, 0u);
        wm_.ShowWindow(other, command);
        EXPECT_TRUE(wm_.IsWindowVisible(other));
        EXPECT_EQ(wm_.GetForegroundWindow(), parent_);
        wm_.DestroyWindow(other);
    }
}

// A message posted to a window that is gone goes nowhere, and PostMessage says so.
TEST_F(WindowingTest, PostingToAWindowThatIsGoneFails) {
    const WindowHandle gone = TopLevel(wm_, kWsOverlappedWindow, 0, "Partie");
    ASSERT_NE(gone, 0u);
    wm_.DestroyWindow(gone);
    EXPECT_FALSE(wm_.PostMessage(gone, kWmApp + 3, 0, 0));
}

// When the active window goes, hidden or destroyed, the activation goes
// back to the window of the program that had it before.
TEST_F(WindowingTest, TheActivationGoesBackToTheWindowActiveBefore) {
    wm_.ShowWindow(parent_, kSwShow);
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        // Created without an owner, so the activation can return to parent_ just because that
        // window was active before, not because it owns this one.
        const WindowHandle other = TopLevel(wm_, kWsOverlappedWindow, 0, "Autre");
        ASSERT_NE(other, 0u);
        wm_.ShowWindow(other, kSwShow);
        ASSERT_EQ(wm_.GetForegroundWindow(), other);
        if (destroy) {
            wm_.DestroyWindow(other);
        } else {
            wm_.ShowWindow(other, kSwHide);
        }
        EXPECT_EQ(wm_.GetForegroundWindow(), parent_);
        EXPECT_EQ(wm_.GetFocus(), parent_);
        // The hidden window still exists after the checks and must go before the next pass; in the
        // other branch it is already destroyed.
        if (!destroy) wm_.DestroyWindow(other);
    }
}

// Minimising a window hides the windows it owns; restoring it shows them again.
TEST_F(WindowingTest, AMinimisedOwnerHidesTheWindowsItOwnsUntilRestored) {
    const WindowHandle owned = TopLevel(wm_, kWsPopup | kWsCaption | kWsSysMenu, parent_, "A propos");
    ASSERT_NE(owned, 0u);
    wm_.ShowWindow(parent_, kSwShow);
    wm_.ShowWindow(owned, kSwShow);
    // Minimises through the system menu's command, left to the default procedure, and not through
    // ShowWindow. The owned window is hidden by its owner's state, with no call made on it.
    Send(parent_, kWmSysCommand, kScMinimize);
    ASSERT_TRUE(wm_.IsIconic(parent_));
    EXPECT_FALSE(wm_.IsWindowVisible(owned));
    Send(parent_, kWmSysCommand, kScRestore);
    EXPECT_TRUE(wm_.IsWindowVisible(owned));
}

// SetFocus tells the window losing the focus which one takes it, and the
// one taking it which one lost it.
TEST_F(WindowingTest, SetFocusTellsBothWindows) {
    wm_.ShowWindow(parent_, kSwShow);
    // Both children are of the test class, whose messages go to the log, so each side of the
    // change can be read back.
    const WindowHandle first = Child(kTestClass, 0, 3101, 10, 10, 50, 20);
    const WindowHandle second = Child(kTestClass, 0, 3102, 10, 40, 50, 20);
    ASSERT_TRUE(first && second);
    wm_.SetFocus(first);
    ASSERT_EQ(wm_.GetFocus(), first);
    Log().Clear();
    EXPECT_EQ(wm_.SetFocus(second), first) << "SetFocus answers the window that had the focus";
    // In both messages wParam is the other window: WM_KILLFOCUS carries the one taking the focus
    // and WM_SETFOCUS the one that lost it.
    EXPECT_TRUE(Received(first, kWmKillFocus, second));
    EXPECT_TRUE(Received(second, kWmSetFocus, first));
}

// A window hears its client size (WM_SIZE) and place (WM_MOVE) when it is
// made and whenever they change.
TEST_F(WindowingTest, AWindowHearsItsSizeAndPlace) {
    Log().Clear();
    const WindowHandle child = Child(kTestClass, 0, 3201, 10, 20, 50, 30);
    ASSERT_NE(child, 0u);
    // Answers lParam of the newest matching message, or nothing when none came. An empty answer
    // equals no packed value, so a message that wasn't sent fails the comparison instead of
    // passing as 0.
    const auto last = [&](uint32_t message) -> std::optional<LParam> {
        std::optional<LParam> found;
        for (const auto& l : Log().Entries()) {
            if (l.hwnd == child && l.message == message) found = l.lParam;
        }
        return found;
    };
    // The low word holds the width and the high word the height; WM_MOVE packs x and y the same
    // way, relative to the parent's client area. The child has no border, so its client size
    // equals the size it was made with.
    EXPECT_EQ(last(kWmSize), MakeLParam(50, 30));
    EXPECT_EQ(last(kWmMove), MakeLParam(10, 20));
    // Without this, the values from creation would still be in the log and could stand in for
    // messages the move didn't send.
    Log().Clear();
    wm_.MoveWindow(child, 15, 25, 60, 35, false);
    EXPECT_EQ(last(kWmSize), MakeLParam(60, 35));
    EXPECT_EQ(last(kWmMove), MakeLParam(15, 25));
}

// The taskbar button's menu sends WM_SYSCOMMAND to the window that carries
// the button; left to the default procedure, Close destroys the window and
// every window it owns.
TEST_F(WindowingTest, TheSystemCommandsOfAWindowLeftToTheDefaultProcedure) {
    const WindowHandle owned = TopLevel(wm_, kWsOverlappedWindow, parent_, "Velmora");
    wm_.ShowWindow(parent_, kSwShow);
    wm_.ShowWindow(owned, kSwShow);
    Send(parent_, kWmSysCommand, kScMinimize);
    EXPECT_TRUE(wm_.IsIconic(parent_));
    Send(parent_, kWmSysCommand, kScRestore);
    EXPECT_FALSE(wm_.IsIconic(parent_));
    EXPECT_TRUE(wm_.IsWindowVisible(parent_));
    Log().Clear();
    // Goes through two messages: the default handling of WM_SYSCOMMAND sends WM_CLOSE, and the
    // default handling of that destroys the window. A window that wants to refuse or ask first can
    // do so in WM_CLOSE.
    Send(parent_, kWmSysCommand, kScClose);
    EXPECT_TRUE(Received(parent_, kWmClose, 0)) << "SC_CLOSE comes back as WM_CLOSE";
    EXPECT_FALSE(wm_.IsWindow(parent_));
    EXPECT_FALSE(wm_.IsWindow(owned)) << "owned windows go with their owner";
}

// What our windows leave to DefWindowProcA and the program relies on being
// nothing: a notification of the window's life, focus, size or place, a key or
// click the program doesn't act on, a private or registered message. Windows
// answers 0 and leaves the window as it was. WM_NCDESTROY and
// WM_WINDOWPOSCHANGING come only with a real destruction or move, which the
// cases above make.
TEST_F(WindowingTest, TheDefaultProcedureDoesNothingWithWhatItIsLeft) {
    wm_.ShowWindow(parent_, kSwShow);
    Rect before{};
    ASSERT_TRUE(wm_.GetWindowRect(parent_, before));
    const uint32_t registered = wm_.RegisterWindowMessage("Velmora.DefaultProcedureTest");
    ASSERT_NE(registered, 0u);
    // Where a message carries a place, a size or a state, the values differ from the window's own:
    // WM_SIZE says 50 by 50 and WM_ENABLE says disabled. A default procedure that took these
    // notices for orders would change the rectangle or the state checked after each row.
    const struct {
        const char* name;
        uint32_t message;
        WParam wParam;
        LParam lParam;
    } leftOver[] = {
        {"WM_NULL", kWmNull, 0, 0},
        {"WM_CREATE", kWmCreate, 0, 0},
        {"WM_DESTROY", kWmDestroy, 0, 0},
        {"WM_SHOWWINDOW", kWmShowWindow, 1, 0},
        {"WM_MOVE", kWmMove, 0, MakeLParam(5, 5)},
        {"WM_SIZE", kWmSize, 0, MakeLParam(50, 50)},
        {"WM_SETFOCUS", kWmSetFocus, 0, 0},
        {"WM_KILLFOCUS", kWmKillFocus, 0, 0},
        {"WM_ENABLE", kWmEnable, 0, 0},
        {"WM_ACTIVATEAPP", kWmActivateApp, 0, 0},
        {"WM_SETFONT", kWmSetFont, 0, 0},
        {"WM_KEYUP", kWmKeyUp, 'A', 0},
        {"WM_CHAR", kWmChar, 'a', 0},
        {"WM_COMMAND", kWmCommand, 1, 0},
        {"WM_MOUSEMOVE", kWmMouseMove, 0, MakeLParam(5, 5)},
        {"WM_LBUTTONDOWN", kWmLButtonDown, kMkLButton, MakeLParam(5, 5)},
        {"WM_LBUTTONUP", kWmLButtonUp, 0, MakeLParam(5, 5)},
        {"WM_RBUTTONDOWN", kWmRButtonDown, kMkRButton, MakeLParam(5, 5)},
        {"WM_APP + 1", kWmApp + 1, 0, 0},
        {"a registered message", registered, 0, 0},
    };
    for (const auto& m : leftOver) {
        SCOPED_TRACE(m.name);
        // Calls the default procedure directly, past the test class's own, so the answer can't
        // come from the log. The rectangle is compared with the one taken before the first row, so
        // an effect of an earlier row would show too.
        EXPECT_EQ(wm_.DefWindowProc(parent_, m.message, m.wParam, m.lParam), 0);
        Rect after{};
        ASSERT_TRUE(wm_.GetWindowRect(parent_, after));
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        EXPECT_EQ(after.right, before.right);
        EXPECT_EQ(after.bottom, before.bottom);
        EXPECT_TRUE(wm_.IsWindowVisible(parent_));
        EXPECT_TRUE(wm_.IsWindowEnabled(parent_));
        EXPECT_EQ(wm_.GetWindowText(parent_), "Velmora");
    }
}

// Every class the program registers has the button-face brush: the default
// procedure erases the background with it and answers that it did.
TEST_F(WindowingTest, TheDefaultProcedureErasesWithTheClassBrushAndSaysSo) {
    Drawing& gdi = System().drawing;
    wm_.ShowWindow(parent_, kSwShow);
    const DeviceContext dc = gdi.GetDC(parent_);
    ASSERT_NE(dc, 0u);
    // wParam carries the device context to paint on. A non-zero answer means the background has
    // been erased; 0 would leave that to whoever paints the window next.
    EXPECT_NE(wm_.DefWindowProc(parent_, kWmEraseBkgnd, dc, 0), 0);
    gdi.ReleaseDC(parent_, dc);
    // The simulator draws no pixels; on Windows the colour is read back.
    if (const auto pixel = testing_support::TestHost::Make()->PixelAt(parent_, Point{5, 5})) {
        EXPECT_EQ(*pixel, gdi.GetSysColor(kColorBtnFace));
    }
}

// The program's forms are owned by the application window, the owner of its
// message boxes: Windows disables that owner only, so the forms stay usable
// unless the program disables them.
TEST_F(WindowingTest, AMessageBoxDisablesItsOwnerOnlyAndIsTheActiveWindow) {
    const WindowHandle form = TopLevel(wm_, kWsOverlappedWindow, parent_, "Velmora");
    wm_.ShowWindow(parent_, kSwShow);
    wm_.ShowWindow(form, kSwShow);
    const uint32_t probe = kWmApp + 20;
    // Each flag starts at the opposite of what is expected, so a probe that was never handled
    // can't pass for a good result.
    bool ownerEnabled = true, formEnabled = false, boxActive = false;
    // Runs while the box is open: MessageBox doesn't return until it is answered, so its state can
    // be looked at only from a message that its own loop dispatches. The hook notes the state,
    // then posts the command that closes the box and lets the test go on.
    Log().SetAnswer([&](const LoggedMessage& l) -> std::optional<LResult> {
        if (l.hwnd != parent_ || l.message != probe) return std::nullopt;
        ownerEnabled = wm_.IsWindowEnabled(parent_);
        formEnabled = wm_.IsWindowEnabled(form);
        const WindowHandle box = wm_.GetForegroundWindow();
        boxActive = box != form && box != parent_ && wm_.GetClassName(box) == kDialogClass;
        wm_.PostMessage(box, kWmCommand, kIdOk, 0);  // OK, as Enter would press it
        return 0;
    });
    ASSERT_TRUE(wm_.PostMessage(parent_, probe, 0, 0));  // handled inside the box's own loop
    EXPECT_EQ(wm_.MessageBox(parent_, "Impossible d'ouvrir le fichier", "Velmora", kMbOk | kMbIconError), kIdOk);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(formEnabled) << "another window of the program";
    EXPECT_TRUE(boxActive);
    EXPECT_TRUE(wm_.IsWindowEnabled(parent_)) << "enabled again after OK";
    wm_.DestroyWindow(form);
}

// The rotation goes on behind an error box: the box's own loop runs the
// thread's timers while the owner waits, disabled.
TEST_F(WindowingTest, TimersTickInsideAMessageBoxsLoop) {
    wm_.ShowWindow(parent_, kSwShow);
    const uint32_t probe = kWmApp + 21;
    bool ticked = false, ownerEnabled = true;
    // The callback both observes and ends the box: no user is there to press OK, so MessageBox
    // returns because the timer ticked inside its loop.
    const TimerId timer = System().timers.SetTimer(10, [&] {
        // The timer repeats until it is killed. Later ticks must do nothing, because by then the
        // box may be closed and the command would go to another window.
        if (ticked) return;
        ticked = true;
        ownerEnabled = wm_.IsWindowEnabled(parent_);
        wm_.PostMessage(wm_.GetForegroundWindow(), kWmCommand, kIdOk, 0);  // OK, as Enter would press it
    });
    ASSERT_NE(timer, 0u);
    Log().SetAnswer([&](const LoggedMessage& l) -> std::optional<LResult> {
        // Lets 50 pass against a period of 10, so the timer falls due while the box's loop is
        // running. The message itself then goes on as usual.
        if (l.hwnd == parent_ && l.message == probe) testing_support::LetTimePass(50);
        return std::nullopt;
    });
    ASSERT_TRUE(wm_.PostMessage(parent_, probe, 0, 0));  // handled inside the box's own loop
    EXPECT_EQ(wm_.MessageBox(parent_, "Le dossier C:\\Images est introuvable.", "Velmora", kMbOk | kMbIconError),
              kIdOk);
    // Stops the timer before the locals its callback refers to go out of scope.
    System().timers.KillTimer(timer);
    EXPECT_TRUE(ticked);
    EXPECT_FALSE(ownerEnabled);
}

// A popup's owner counts as its parent; an overlapped window has none.
TEST_F(WindowingTest, GetParentOfAPopupIsItsOwner) {
    const WindowHandle popup = TopLevel(wm_, kWsPopup | kWsCaption, parent_, "A propos");
    // This window does have parent_ as its owner, but GetParent reports an owner just for a window
    // with the popup style. An answer of 0 therefore doesn't mean that the window is unowned.
    const WindowHandle owned = TopLevel(wm_, kWsOverlappedWindow, parent_, "Velmora");
    EXPECT_EQ(wm_.GetParent(popup), parent_);
    EXPECT_EQ(wm_.GetParent(owned), 0u);
    EXPECT_EQ(wm_.GetParent(parent_), 0u);
    wm_.DestroyWindow(popup);
    wm_.DestroyWindow(owned);
}

TEST_F(WindowingTest, WmSetCursorAsksTheParentFirstThenShowsTheClassCursor) {
    const CursorHandle arrow = wm_.LoadCursor(kIdcArrow), hand = wm_.LoadCursor(kIdcHand);
    ASSERT_NE(hand, 0u);
    EXPECT_EQ(wm_.LoadCursor(kIdcHand), hand) << "the system's cursors are shared";
    EXPECT_NE(hand, arrow);
    const WindowHandle child =
        wm_.CreateWindowEx(0, kTestClass, "", kWsChild | kWsVisible, 0, 0, 50, 50, parent_, 2101);
    wm_.ShowWindow(parent_, kSwShow);
    // WM_SETCURSOR packs the hit-test code in the low word and the mouse message that caused it in
    // the high word; wParam names the window under the pointer, which stays the child when the
    // parent is asked.
    const LParam overClient = MakeLParam(kHtClient, kWmMouseMove);
    bool parentAnswers = true;
    // While parentAnswers is true the parent sets the hand and answers 1, which stops the child's
    // default procedure from setting its class cursor over it. Once it is false the message takes
    // its normal course.
    Log().SetAnswer([&](const LoggedMessage& l) -> std::optional<LResult> {
        if (l.hwnd != parent_ || l.message != kWmSetCursor || !parentAnswers) return std::nullopt;
        wm_.SetCursor(hand);
        return 1;
    });
    // Starts from the arrow, so the hand seen after the message can come from nowhere but the
    // parent's answer.
    wm_.SetCursor(arrow);
    EXPECT_EQ(Send(child, kWmSetCursor, child, overClient), 1);
    EXPECT_TRUE(Received(parent_, kWmSetCursor, child)) << "the parent hears of the child's pointer";
    EXPECT_EQ(wm_.GetCursor(), hand);
    parentAnswers = false;
    Send(child, kWmSetCursor, child, overClient);
    EXPECT_EQ(wm_.GetCursor(), arrow) << "the class's cursor, IDC_ARROW, instead of the hand";

    const WindowHandle edit = Child(kEditClass, kEsAutoHScroll, 2102, 60, 0, 80, 20);
    ASSERT_NE(edit, 0u);
    // The parent still declines here, so the edit field falls back to its own class cursor, as the
    // child did.
    Send(edit, kWmSetCursor, edit, overClient);
    EXPECT_EQ(wm_.GetCursor(), wm_.LoadCursor(kIdcIBeam)) << "an edit field's class has the I-beam";
}

}  // namespace
