// The simulated window manager's user: clicks, keys and the title bar, the
// answers to modal boxes (with the clock moving while one is open), and what
// disabled windows refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/sim/machine.h"

namespace {

using namespace platform;

struct Logged {
    WindowHandle hwnd;
    uint32_t message;
    WParam wParam;
    LParam lParam;
};

class SimWindowingTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowClass wc;
        wc.className = "VelmoraSimTest";
        wc.proc = [this](WindowHandle h, uint32_t m, WParam w, LParam l) -> LResult {
            log_.push_back(Logged{h, m, w, l});
            if (onMessage_) {
                LResult answer = 0;
                if (onMessage_(h, m, w, l, answer)) return answer;
            }
            return wm_.DefWindowProc(h, m, w, l);
        };
        ASSERT_NE(wm_.RegisterClass(wc), 0);
        form_ = wm_.CreateWindowEx(0, "VelmoraSimTest", "Velmora", kWsOverlappedWindow | kWsVisible, 100, 100, 400, 300,
                                   0, 0);
        ASSERT_NE(form_, 0u);
        log_.clear();
    }

    WindowHandle Child(const char* className, uint32_t style, int id, int32_t x = 10, int32_t y = 10,
                       int32_t width = 120, int32_t height = 130, const char* text = "") {
        return wm_.CreateWindowEx(0, className, text, kWsChild | kWsVisible | style, x, y, width, height, form_,
                                  static_cast<uintptr_t>(id));
    }

    WindowHandle ListBox(int items) {
        const WindowHandle list =
            Child(kListBoxClass, kLbsExtendedSel | kLbsNotify | kLbsNoIntegralHeight, 100, 10, 10, 120, 130);
        for (int i = 0; i < items; ++i) {
            const std::string name = "picture-" + std::to_string(i) + ".jpg";
            wm_.SendMessage(list, kLbAddString, 0, reinterpret_cast<LParam>(name.c_str()));
        }
        return list;
    }

    std::vector<uint32_t> Notifications(WindowHandle control) const {
        std::vector<uint32_t> codes;
        for (const auto& l : log_) {
            if (l.hwnd == form_ && l.message == kWmCommand && static_cast<WindowHandle>(l.lParam) == control)
                codes.push_back(HiWord(l.wParam));
        }
        return codes;
    }

    std::vector<int> Selected(WindowHandle list) {
        std::vector<int> selected;
        const auto count = wm_.SendMessage(list, kLbGetCount, 0, 0);
        for (int i = 0; i < count; ++i) {
            if (wm_.SendMessage(list, kLbGetSel, static_cast<WParam>(i), 0) > 0) selected.push_back(i);
        }
        return selected;
    }

    sim::Machine machine_;
    sim::SimWindowManager& wm_ = machine_.windowManager();
    sim::SimShell& shell_ = machine_.shell();
    std::vector<Logged> log_;
    std::function<bool(WindowHandle, uint32_t, WParam, LParam, LResult&)> onMessage_;
    WindowHandle form_ = 0;
};

TEST_F(SimWindowingTest, ClicksOnAListMoveCaretAndSelection) {
    const WindowHandle list = ListBox(5);
    const int32_t h = static_cast<int32_t>(wm_.SendMessage(list, kLbGetItemHeight, 0, 0));
    const struct {
        const char* action;
        int item;
        uint32_t keys;
        std::vector<int> selected;
        int caret;
    } clicks[] = {
        {"click", 1, 0, {1}, 1},
        {"ctrl-click", 3, kMkControl, {1, 3}, 3},
        {"ctrl-click again", 3, kMkControl, {1}, 3},
        {"shift-click", 4, kMkShift, {3, 4}, 4},
        {"click", 0, 0, {0}, 0},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(std::string(c.action) + " on item " + std::to_string(c.item));
        log_.clear();
        ASSERT_TRUE(wm_.Click(list, Point{5, c.item * h + 2}, c.keys));
        EXPECT_EQ(Selected(list), c.selected);
        EXPECT_EQ(wm_.SendMessage(list, kLbGetCaretIndex, 0, 0), c.caret);
        const std::vector<uint32_t> codes = Notifications(list);
        EXPECT_EQ(std::count(codes.begin(), codes.end(), static_cast<uint32_t>(kLbnSelChange)), 1);
    }
    EXPECT_EQ(wm_.GetFocus(), list);
}

TEST_F(SimWindowingTest, ClickBelowTheLastItemChangesNothing) {
    const WindowHandle list = ListBox(2);
    wm_.Click(list, Point{5, 2});
    log_.clear();
    ASSERT_TRUE(wm_.Click(list, Point{5, 100}));
    EXPECT_EQ(Selected(list), std::vector<int>{0});
    EXPECT_TRUE(Notifications(list).empty());
}

TEST_F(SimWindowingTest, ArrowKeysMoveTheListSelection) {
    const WindowHandle list = ListBox(3);
    wm_.Click(list, Point{5, 2});
    const struct {
        uint32_t key;
        uint32_t keys;
        std::vector<int> selected;
    } presses[] = {
        {kVkDown, 0, {1}}, {kVkDown, kMkShift, {1, 2}}, {kVkDown, 0, {2}}, {kVkHome, 0, {0}}, {kVkUp, 0, {0}},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE("key " + std::to_string(p.key) + (p.keys ? " with shift" : ""));
        log_.clear();
        ASSERT_TRUE(wm_.PressKey(p.key, p.keys));
        EXPECT_EQ(Selected(list), p.selected);
        EXPECT_EQ(Notifications(list), std::vector<uint32_t>{kLbnSelChange});
    }
}

TEST_F(SimWindowingTest, SubclassedListSeesThePointerWithItsPoint) {
    const WindowHandle list = ListBox(4);
    std::vector<Point> moves;
    WindowProc previous;
    previous = wm_.SubclassWindow(list, [&](WindowHandle h, uint32_t m, WParam w, LParam l) -> LResult {
        if (m == kWmMouseMove) moves.push_back(Point{XFromLParam(l), YFromLParam(l)});
        return wm_.CallWindowProc(previous, h, m, w, l);
    });
    ASSERT_TRUE(wm_.MoveMouse(list, Point{7, 30}));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].x, 7);
    EXPECT_EQ(moves[0].y, 30);
    const auto item = wm_.SendMessage(list, kLbItemFromPoint, 0, MakeLParam(moves[0].x, moves[0].y));
    EXPECT_EQ(LoWord(static_cast<uintptr_t>(item)), 30 / 13);

    Point cursor;
    wm_.GetCursorPos(cursor);
    Point expected{7, 30};
    wm_.ClientToScreen(list, expected);
    EXPECT_EQ(cursor.x, expected.x);
    EXPECT_EQ(cursor.y, expected.y);
}

TEST_F(SimWindowingTest, FullListRefusesNewStrings) {
    const WindowHandle list = ListBox(1);
    const WindowHandle combo = Child(kComboBoxClass, kCbsDropDown, 200, 150, 10, 100, 100);
    wm_.FailStringAdds(true);
    EXPECT_EQ(wm_.SendMessage(list, kLbAddString, 0, reinterpret_cast<LParam>("x")), kLbErrSpace);
    EXPECT_EQ(wm_.SendMessage(combo, kCbAddString, 0, reinterpret_cast<LParam>("x")), kCbErrSpace);
    EXPECT_EQ(Notifications(list), std::vector<uint32_t>{kLbnErrSpace});
    wm_.FailStringAdds(false);
    EXPECT_EQ(wm_.SendMessage(list, kLbAddString, 0, reinterpret_cast<LParam>("x")), 1);
    EXPECT_EQ(wm_.SendMessage(list, kLbGetCount, 0, 0), 2);
}

TEST_F(SimWindowingTest, DisabledWindowsTakeNoUserInput) {
    const WindowHandle button = Child(kButtonClass, kBsAutoCheckBox, 300, 10, 10, 100, 20, "Au hasard");
    const WindowHandle list = ListBox(2);
    const WindowHandle edit = Child(kEditClass, kEsNumber, 301, 10, 200, 50, 20);
    const struct {
        const char* name;
        WindowHandle target;
        WindowHandle disabled;
    } cases[] = {
        {"a disabled check box", button, button}, {"a check box on a disabled form", button, form_},
        {"a disabled list", list, list},          {"a list on a disabled form", list, form_},
        {"a disabled edit field", edit, edit},    {"an edit field on a disabled form", edit, form_},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wm_.EnableWindow(c.disabled, false);
        log_.clear();
        EXPECT_FALSE(wm_.Click(c.target, Point{5, 2}));
        EXPECT_FALSE(wm_.DoubleClick(c.target, Point{5, 2}));
        EXPECT_FALSE(wm_.RightClick(c.target, Point{5, 2}));
        EXPECT_NE(wm_.GetFocus(), c.target);
        EXPECT_TRUE(Notifications(c.target).empty());
        EXPECT_TRUE(
            std::none_of(log_.begin(), log_.end(), [](const Logged& l) { return l.message == kWmContextMenu; }));
        wm_.EnableWindow(c.disabled, true);
    }
    EXPECT_EQ(wm_.SendMessage(button, kBmGetCheck, 0, 0), static_cast<LResult>(kBstUnchecked));
    EXPECT_TRUE(Selected(list).empty());
    EXPECT_TRUE(wm_.Click(button, Point{5, 5}));
    EXPECT_EQ(wm_.SendMessage(button, kBmGetCheck, 0, 0), static_cast<LResult>(kBstChecked));
    EXPECT_EQ(Notifications(button), std::vector<uint32_t>{kBnClicked});
}

TEST_F(SimWindowingTest, HiddenWindowsTakeNoClicks) {
    const WindowHandle button = Child(kButtonClass, kBsPushButton, 310, 10, 10, 100, 20, "Valider");
    wm_.ShowWindow(form_, kSwHide);
    EXPECT_FALSE(wm_.Click(button, Point{5, 5}));
    wm_.ShowWindow(form_, kSwShow);
    EXPECT_TRUE(wm_.Click(button, Point{5, 5}));
    EXPECT_EQ(Notifications(button), std::vector<uint32_t>{kBnClicked});
}

TEST_F(SimWindowingTest, ClickOnAGroupBoxReachesTheForm) {
    const WindowHandle group = Child(kButtonClass, kBsGroupBox, 320, 20, 30, 200, 100, "Dossiers");
    ASSERT_TRUE(wm_.Click(group, Point{5, 6}));
    const auto down =
        std::find_if(log_.begin(), log_.end(), [](const Logged& l) { return l.message == kWmLButtonDown; });
    ASSERT_NE(down, log_.end());
    EXPECT_EQ(down->hwnd, form_);
    EXPECT_EQ(XFromLParam(down->lParam), 25);
    EXPECT_EQ(YFromLParam(down->lParam), 36);
}

TEST_F(SimWindowingTest, TypingIntoANumberFieldKeepsDigitsOnly) {
    const WindowHandle edit = Child(kEditClass, kEsNumber, 400, 10, 10, 60, 20);
    ASSERT_TRUE(wm_.Click(edit, Point{3, 3}));
    EXPECT_EQ(wm_.GetFocus(), edit);
    log_.clear();
    ASSERT_TRUE(wm_.Type("1a2-"));
    EXPECT_EQ(wm_.GetWindowText(edit), "12");
    const std::vector<uint32_t> codes = Notifications(edit);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), static_cast<uint32_t>(kEnChange)), 2);
    ASSERT_TRUE(wm_.PressKey(kVkBack));
    EXPECT_EQ(wm_.GetWindowText(edit), "1");

    const WindowHandle other = Child(kButtonClass, kBsPushButton, 401, 100, 10, 60, 20, "OK");
    log_.clear();
    wm_.SetFocus(other);
    EXPECT_EQ(Notifications(edit), std::vector<uint32_t>{kEnKillFocus});
}

TEST_F(SimWindowingTest, ComboTypingDropsTheSelectionAndPickingSetsIt) {
    const WindowHandle combo = Child(kComboBoxClass, kCbsDropDown, 500, 10, 10, 100, 120);
    for (const char* m : {"5", "15", "60"}) wm_.SendMessage(combo, kCbAddString, 0, reinterpret_cast<LParam>(m));
    Rect window;
    wm_.GetWindowRect(combo, window);
    EXPECT_LT(window.Height(), 120) << "the window keeps its closed height";

    ASSERT_TRUE(wm_.PickFromDropDown(combo, 1));
    EXPECT_EQ(wm_.SendMessage(combo, kCbGetCurSel, 0, 0), 1);
    EXPECT_EQ(wm_.GetWindowText(combo), "15");
    std::vector<uint32_t> codes = Notifications(combo);
    EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<uint32_t>(kCbnSelChange)), codes.end());
    EXPECT_EQ(std::count(codes.begin(), codes.end(), static_cast<uint32_t>(kCbnEditChange)), 0);

    ASSERT_EQ(wm_.GetParent(wm_.GetFocus()), combo) << "the focus is in the combo box's edit field";
    log_.clear();
    ASSERT_TRUE(wm_.Type("0"));
    EXPECT_EQ(wm_.GetWindowText(combo), "015") << "the caret stood at the start of the text";
    EXPECT_EQ(wm_.SendMessage(combo, kCbGetCurSel, 0, 0), kCbErr);
    codes = Notifications(combo);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), static_cast<uint32_t>(kCbnEditChange)), 1);
}

TEST_F(SimWindowingTest, UpDownArrowsStepWithinTheRange) {
    const WindowHandle edit = Child(kEditClass, kEsNumber, 600, 10, 10, 60, 20);
    const WindowHandle spin = Child(kUpDownClass, kUdsSetBuddyInt | kUdsAutoBuddy | kUdsArrowKeys, 601, 70, 10, 16, 20);
    wm_.SendMessage(spin, kUdmSetRange32, 1, 120);
    wm_.SendMessage(spin, kUdmSetPos32, 0, 119);
    bool veto = false;
    std::vector<int32_t> deltas;
    onMessage_ = [&](WindowHandle, uint32_t m, WParam, LParam l, LResult& answer) {
        if (m != kWmNotify) return false;
        const auto* change = reinterpret_cast<const NotifyUpDown*>(l);
        if (change->hdr.code != kUdnDeltaPos || change->hdr.hwndFrom != spin) return false;
        deltas.push_back(change->delta);
        answer = veto ? 1 : 0;
        return true;
    };
    const Point up{8, 2}, down{8, 18};
    const struct {
        const char* click;
        Point at;
        bool vetoed;
        const char* text;
    } clicks[] = {
        {"up", up, false, "120"},
        {"up at the top", up, false, "120"},
        {"down", down, false, "119"},
        {"down, vetoed", down, true, "119"},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.click);
        veto = c.vetoed;
        log_.clear();
        ASSERT_TRUE(wm_.Click(spin, c.at));
        EXPECT_EQ(wm_.GetWindowText(edit), c.text);
        std::vector<uint32_t> scrolls;
        for (const auto& l : log_) {
            if (l.message == kWmVScroll && static_cast<WindowHandle>(l.lParam) == spin)
                scrolls.push_back(LoWord(l.wParam));
        }
        EXPECT_EQ(scrolls, (std::vector<uint32_t>{kSbThumbPosition, kSbEndScroll}));
    }
    EXPECT_EQ(deltas, (std::vector<int32_t>{1, 1, -1, -1}));
    EXPECT_EQ(wm_.GetFocus(), edit) << "the arrows give the focus to their buddy";
}

TEST_F(SimWindowingTest, MessageBoxAnswersWhileTheClockMoves) {
    const WindowHandle button = Child(kButtonClass, kBsPushButton, 700, 10, 10, 80, 24, "Quitter");
    int ticks = 0, ticksWhileOpen = 0;
    machine_.timers().SetTimer(60000, [&] { ++ticks; });
    int answer = 0;
    onMessage_ = [&](WindowHandle, uint32_t m, WParam w, LParam, LResult&) {
        if (m == kWmCommand && HiWord(w) == kBnClicked)
            answer = wm_.MessageBox(form_, "Quitter Velmora ?", "Velmora", kMbYesNo | kMbIconQuestion);
        return false;
    };
    bool formDisabled = false;
    wm_.OnMessageBox([&](const sim::MessageBoxCall& box) {
        formDisabled = !wm_.IsWindowEnabled(form_);
        EXPECT_FALSE(wm_.Click(button, Point{5, 5})) << "the form is disabled behind the box";
        machine_.timers().Advance(120000);
        ticksWhileOpen = ticks;
        EXPECT_EQ(box.caption, "Velmora");
        return kIdNo;
    });
    ASSERT_TRUE(wm_.Click(button, Point{5, 5}));
    EXPECT_EQ(answer, kIdNo);
    EXPECT_TRUE(formDisabled);
    EXPECT_EQ(ticksWhileOpen, 2);
    EXPECT_TRUE(wm_.IsWindowEnabled(form_));
    ASSERT_EQ(wm_.MessageBoxes().size(), 1u);
    EXPECT_EQ(wm_.MessageBoxes()[0].text, "Quitter Velmora ?");
    EXPECT_EQ(wm_.MessageBoxes()[0].owner, form_);
    EXPECT_EQ(wm_.MessageBoxes()[0].answer, kIdNo);
}

TEST_F(SimWindowingTest, TimerTickCanOpenAMessageBox) {
    int answered = 0;
    machine_.timers().SetTimer(1000, [&] {
        answered = wm_.MessageBox(form_, "Le dossier C:\\Images est introuvable.", "Velmora", kMbOk | kMbIconError);
    });
    wm_.OnMessageBox([&](const sim::MessageBoxCall&) { return kIdOk; });
    machine_.timers().Advance(1000);
    EXPECT_EQ(answered, kIdOk);
    ASSERT_EQ(wm_.MessageBoxes().size(), 1u);
    EXPECT_EQ(wm_.MessageBoxes()[0].flags, kMbOk | kMbIconError);
}

TEST_F(SimWindowingTest, UnansweredMessageBoxTakesItsDefaultButton) {
    const struct {
        const char* name;
        uint32_t flags;
        int answer;
    } boxes[] = {
        {"MB_OK", kMbOk, kIdOk},
        {"MB_YESNO", kMbYesNo, kIdYes},
        {"MB_YESNO | MB_DEFBUTTON2", kMbYesNo | kMbDefButton2, kIdNo},
        {"MB_YESNOCANCEL | MB_DEFBUTTON3", kMbYesNoCancel | kMbDefButton3, kIdCancel},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(wm_.MessageBox(0, "?", "Velmora", b.flags), b.answer);
    }
}

TEST_F(SimWindowingTest, MessageBoxRefusesAButtonItDoesNotHave) {
    wm_.OnMessageBox([](const sim::MessageBoxCall&) { return kIdYes; });
    EXPECT_THROW(wm_.MessageBox(form_, "Erreur", "Velmora", kMbOk), std::logic_error);
}

TEST_F(SimWindowingTest, FolderBrowserAnswersAndRecords) {
    const struct {
        const char* name;
        std::optional<std::string> answer;
    } cases[] = {{"a folder", std::string("C:\\Images\\Vacances")}, {"cancel", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shell_.OnBrowseForFolder([&](const sim::FolderBrowserCall&) { return c.answer; });
        const std::optional<std::wstring> got =
            shell_.BrowseForFolder(form_, "Choisissez un dossier d'images", kBifReturnOnlyFsDirs);
        EXPECT_EQ(got.has_value(), c.answer.has_value());
        if (got && c.answer) {
            EXPECT_EQ(*got, std::wstring(c.answer->begin(), c.answer->end()));
        }
    }
    ASSERT_EQ(shell_.FolderBrowsers().size(), 2u);
    EXPECT_EQ(shell_.FolderBrowsers()[0].title, "Choisissez un dossier d'images");
    EXPECT_EQ(shell_.FolderBrowsers()[0].flags, static_cast<uint32_t>(kBifReturnOnlyFsDirs));
    EXPECT_EQ(shell_.FolderBrowsers()[1].owner, form_);
}

TEST_F(SimWindowingTest, ShellExecuteIsRecorded) {
    shell_.SetShellExecuteResult(2);  // ERROR_FILE_NOT_FOUND
    EXPECT_EQ(shell_.ShellExecute(form_, "open", "C:\\Images\\a.jpg", "", "", kSwShowNormal), 2u);
    ASSERT_EQ(shell_.ShellExecutes().size(), 1u);
    EXPECT_EQ(shell_.ShellExecutes()[0].operation, "open");
    EXPECT_EQ(shell_.ShellExecutes()[0].file, "C:\\Images\\a.jpg");
    EXPECT_EQ(shell_.ShellExecutes()[0].showCommand, kSwShowNormal);
}

TEST_F(SimWindowingTest, TitleBarCloseGoesThroughWmClose) {
    bool refuse = true;
    onMessage_ = [&](WindowHandle, uint32_t m, WParam, LParam, LResult& answer) {
        if (m != kWmClose || !refuse) return false;
        answer = 0;
        return true;
    };
    ASSERT_TRUE(wm_.CloseFromTitleBar(form_));
    EXPECT_TRUE(wm_.IsWindow(form_)) << "the form kept itself open";
    refuse = false;
    ASSERT_TRUE(wm_.CloseFromTitleBar(form_));
    EXPECT_FALSE(wm_.IsWindow(form_));
    std::vector<uint32_t> order;
    for (const auto& l : log_) {
        if (l.message == kWmClose || l.message == kWmDestroy || l.message == kWmNcDestroy) order.push_back(l.message);
    }
    EXPECT_EQ(order, (std::vector<uint32_t>{kWmClose, kWmClose, kWmDestroy, kWmNcDestroy}));
}

TEST_F(SimWindowingTest, TitleBarMinimiseMakesTheFormIconic) {
    ASSERT_TRUE(wm_.MinimiseFromTitleBar(form_));
    EXPECT_TRUE(wm_.IsIconic(form_));
    EXPECT_TRUE(wm_.IsWindowVisible(form_));
    const auto size = std::find_if(log_.begin(), log_.end(), [](const Logged& l) { return l.message == kWmSize; });
    ASSERT_NE(size, log_.end());
    EXPECT_EQ(size->wParam, static_cast<WParam>(kSizeMinimized));
    EXPECT_NE(wm_.GetForegroundWindow(), form_);
}

TEST_F(SimWindowingTest, RightClickAsksTheParentForAContextMenu) {
    const WindowHandle list = ListBox(2);
    ASSERT_TRUE(wm_.RightClick(list, Point{4, 5}));
    const auto menu =
        std::find_if(log_.begin(), log_.end(), [](const Logged& l) { return l.message == kWmContextMenu; });
    ASSERT_NE(menu, log_.end());
    EXPECT_EQ(menu->hwnd, form_);
    EXPECT_EQ(static_cast<WindowHandle>(menu->wParam), list);
    Point screen{4, 5};
    wm_.ClientToScreen(list, screen);
    EXPECT_EQ(XFromLParam(menu->lParam), screen.x);
    EXPECT_EQ(YFromLParam(menu->lParam), screen.y);
}

TEST_F(SimWindowingTest, GetMessageAsksTheIdleHandlerAndFailsWithoutWork) {
    wm_.OnIdle([&] { wm_.PostQuitMessage(0); });
    Message m;
    EXPECT_EQ(wm_.GetMessage(m, 0, 0, 0), 0);
    wm_.OnIdle(nullptr);
    EXPECT_THROW(wm_.GetMessage(m, 0, 0, 0), sim::QueueStalled);
}

TEST_F(SimWindowingTest, InvalidatedVisibleWindowGetsOneWmPaint) {
    wm_.InvalidateRect(form_, true);
    Message m;
    ASSERT_TRUE(wm_.PeekMessage(m, 0, 0, 0, kPmRemove));
    EXPECT_EQ(m.message, static_cast<uint32_t>(kWmPaint));
    EXPECT_EQ(m.hwnd, form_);
    EXPECT_FALSE(wm_.PeekMessage(m, 0, 0, 0, kPmRemove));
    wm_.ShowWindow(form_, kSwHide);
    wm_.InvalidateRect(form_, true);
    EXPECT_FALSE(wm_.PeekMessage(m, 0, 0, 0, kPmRemove)) << "hidden windows aren't painted";
}

TEST_F(SimWindowingTest, DisablingTheFocusWindowTakesTheFocusAway) {
    const WindowHandle edit = Child(kEditClass, 0, 800, 10, 10, 60, 20);
    ASSERT_EQ(wm_.SetFocus(edit), form_);
    wm_.EnableWindow(edit, false);
    EXPECT_EQ(wm_.GetFocus(), 0u);
    EXPECT_EQ(wm_.SetFocus(edit), 0u) << "a disabled window can't take the focus";
    EXPECT_EQ(wm_.GetFocus(), 0u);
}

TEST_F(SimWindowingTest, MessagesPostedFromAnotherThreadReachTheWindowsThread) {
    std::thread worker([&] {
        EXPECT_TRUE(wm_.PostMessage(form_, kWmApp + 7, 7, 0));
        EXPECT_FALSE(wm_.PostMessage(form_ + 1000, kWmApp + 8, 0, 0)) << "no such window";
        wm_.PostQuitMessage(1);  // the worker's own queue
    });
    worker.join();
    Message m;
    ASSERT_TRUE(wm_.PeekMessage(m, 0, 0, 0, kPmRemove));
    EXPECT_EQ(m.message, kWmApp + 7);
    EXPECT_EQ(m.hwnd, form_);
    EXPECT_FALSE(wm_.PeekMessage(m, 0, 0, 0, kPmRemove)) << "the worker's WM_QUIT stays on its own queue";
}

}  // namespace
