// The simulated shell and icons as tests use them: the notification area's
// rules and the test's record of its calls, the taskbar's restart, clicks on
// an icon, flashing with its record and switches, and the icon and image
// list handles with their misuses.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sim/machine.h"
#include "platform/sim/misuse.h"
#include "tests/hands/shell_record.h"
#include "tests/support/ico_file.h"
#include "tests/support/window_log.h"

namespace {

using namespace platform;
using testing_support::IcoFile;

using testing_support::LoggedMessage;

constexpr uint32_t kCallback = kWmApp + 5;

// The misuse a call given a handle that is no live icon reports.
std::string NoLiveIcon(const std::string& call, IconHandle icon) {
    return call + " given " + std::to_string(icon) + ", which is no live icon";
}

class ShellIconsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(log_.RegisterClass(wm_, "VelmoraShellTest"));
        hidden_ = wm_.CreateWindowEx(0, "VelmoraShellTest", "", kWsOverlapped, 0, 0, 10, 10, 0, 0);
        shown_ = wm_.CreateWindowEx(0, "VelmoraShellTest", "", kWsOverlappedWindow | kWsVisible, 0, 0, 99, 99, 0, 0);
        child_ = wm_.CreateWindowEx(0, "VelmoraShellTest", "", kWsChild | kWsVisible, 0, 0, 9, 9, shown_, 1);
        ASSERT_TRUE(hidden_ && shown_ && child_);
        log_.Clear();
    }

    NotifyIconData Data(WindowHandle hwnd, uint32_t id, uint32_t flags, IconHandle icon = 0, const char* tip = "") {
        NotifyIconData d;
        d.hWnd = hwnd;
        d.uID = id;
        d.uFlags = flags;
        d.uCallbackMessage = kCallback;
        d.hIcon = icon;
        std::strncpy(d.szTip, tip, sizeof d.szTip - 1);
        return d;
    }
    // What the windows heard from the shell: the messages of the program's own range.
    std::vector<LoggedMessage> AppMessages() const {
        std::vector<LoggedMessage> heard;
        for (const auto& l : log_.Entries()) {
            if (l.message >= kWmApp) heard.push_back(l);
        }
        return heard;
    }
    // The icon of (hwnd, id) in the area; null when there is none.
    const NotifyIconData* Find(WindowHandle hwnd, uint32_t id) const {
        for (const auto& d : shell_.NotifyIcons())
            if (d.hWnd == hwnd && d.uID == id) return &d;
        return nullptr;
    }
    IconHandle NewIcon() { return icons_.CreateIconFromIcoFile(IcoFile({16})); }
    bool Add(WindowHandle hwnd, uint32_t id) { return shell_.ShellNotifyIcon(kNimAdd, Data(hwnd, id, kNifMessage)); }

    // The log goes after the machine's windows, which log as they go.
    testing_support::WindowLog log_;
    sim::Machine machine_;
    sim::SimWindowManager& wm_ = machine_.windowManager();
    sim::SimShell& shell_ = machine_.shell();
    // The program's calls, recorded on their way to the shell.
    hands::ShellRecord recorded_{shell_};
    sim::SimIcons& icons_ = machine_.icons();
    WindowHandle hidden_ = 0, shown_ = 0, child_ = 0;
};

// Icons are known by (window, id): an add of one the area has fails, and a
// change or removal of one it hasn't; every call is recorded all the same.
TEST_F(ShellIconsTest, TheAreaKeepsIconsByWindowAndId) {
    const struct {
        uint32_t message;
        bool onHidden;
        uint32_t id;
        bool succeeds;
        size_t icons;
    } steps[] = {
        {kNimModify, true, 1, false, 0}, {kNimDelete, true, 1, false, 0}, {kNimAdd, true, 1, true, 1},
        {kNimAdd, true, 1, false, 1},    {kNimAdd, true, 2, true, 2},     {kNimAdd, false, 1, true, 3},
        {kNimModify, true, 2, true, 3},  {kNimDelete, true, 1, true, 2},  {kNimDelete, true, 1, false, 2},
        {kNimModify, true, 1, false, 2},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const auto& s = steps[i];
        SCOPED_TRACE(i);
        const NotifyIconData d = Data(s.onHidden ? hidden_ : shown_, s.id, kNifMessage, 0, "tip");
        EXPECT_EQ(recorded_.ShellNotifyIcon(s.message, d), s.succeeds);
        EXPECT_EQ(shell_.NotifyIcons().size(), s.icons);
        ASSERT_EQ(recorded_.NotifyIconCalls().size(), i + 1);
        const hands::NotifyIconCall& call = recorded_.NotifyIconCalls().back();
        EXPECT_EQ(call.message, s.message);
        EXPECT_EQ(call.succeeded, s.succeeds);
        EXPECT_EQ(call.data.hWnd, d.hWnd);
        EXPECT_EQ(call.data.uID, s.id);
        EXPECT_STREQ(call.data.szTip, "tip");
    }
    EXPECT_NE(Find(hidden_, 2), nullptr);
    EXPECT_NE(Find(shown_, 1), nullptr);
    EXPECT_EQ(Find(hidden_, 1), nullptr);
}

// A call changes only the fields its flags name.
TEST_F(ShellIconsTest, AChangeTakesTheFlaggedFieldsOnly) {
    const IconHandle first = NewIcon(), second = NewIcon();
    ASSERT_TRUE(shell_.ShellNotifyIcon(kNimAdd, Data(hidden_, 1, kNifMessage | kNifIcon, first, "ignored")));
    const NotifyIconData* kept = Find(hidden_, 1);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->uFlags, kNifMessage | kNifIcon);
    EXPECT_EQ(kept->hIcon, first);
    EXPECT_STREQ(kept->szTip, "");

    NotifyIconData tip = Data(hidden_, 1, kNifTip, second, "Velmora");
    tip.uCallbackMessage = 0;
    ASSERT_TRUE(shell_.ShellNotifyIcon(kNimModify, tip));
    kept = Find(hidden_, 1);
    EXPECT_EQ(kept->uFlags, kNifMessage | kNifIcon | kNifTip);
    EXPECT_EQ(kept->hIcon, first);
    EXPECT_EQ(kept->uCallbackMessage, kCallback);
    EXPECT_STREQ(kept->szTip, "Velmora");

    ASSERT_TRUE(shell_.ShellNotifyIcon(kNimModify, Data(hidden_, 1, kNifIcon, second)));
    EXPECT_EQ(Find(hidden_, 1)->hIcon, second);
    icons_.DestroyIcon(first);
    icons_.DestroyIcon(second);
}

// The shell copies the icon, so showing a destroyed one is the program's mistake.
TEST_F(ShellIconsTest, ShowingADestroyedIconIsAMisuse) {
    sim::ExpectedMisuses reported;
    const IconHandle icon = NewIcon();
    icons_.DestroyIcon(icon);
    EXPECT_TRUE(shell_.ShellNotifyIcon(kNimAdd, Data(hidden_, 1, kNifIcon, icon)));
    EXPECT_EQ(reported.Seen(), std::vector<std::string>{NoLiveIcon("ShellNotifyIcon", icon)});
    EXPECT_TRUE(shell_.ShellNotifyIcon(kNimDelete, Data(hidden_, 1, kNifIcon, icon)));  // an old record: no icon used
    EXPECT_EQ(reported.Seen().size(), 1u);
}

// Gone, every call fails; back, the area is empty and every top-level
// window, hidden or not, hears "TaskbarCreated" once.
TEST_F(ShellIconsTest, TheTaskbarRestartsEmptyAndTellsEveryTopLevelWindow) {
    ASSERT_TRUE(Add(hidden_, 1));
    shell_.StopTaskbar();
    EXPECT_TRUE(shell_.NotifyIcons().empty());
    EXPECT_FALSE(Add(hidden_, 1));
    EXPECT_FALSE(shell_.ShellNotifyIcon(kNimDelete, Data(hidden_, 1, 0)));

    log_.Clear();
    shell_.BroadcastTaskbarCreated();
    const uint32_t taskbarCreated = wm_.RegisterWindowMessage("TaskbarCreated");
    std::vector<WindowHandle> told;
    for (const auto& l : AppMessages()) {
        EXPECT_EQ(l.message, taskbarCreated);
        told.push_back(l.hwnd);
    }
    EXPECT_EQ(told, (std::vector<WindowHandle>{hidden_, shown_}));
    EXPECT_TRUE(Add(hidden_, 1));

    shell_.BroadcastTaskbarCreated();  // a restart without a stop
    EXPECT_TRUE(shell_.NotifyIcons().empty());
}

TEST_F(ShellIconsTest, AClickSendsTheCallbackToTheIconsWindow) {
    ASSERT_TRUE(Add(hidden_, 1));
    ASSERT_TRUE(Add(shown_, 9));
    ASSERT_TRUE(Add(hidden_, 2));
    const struct {
        bool byDefault;
        WindowHandle hwnd;
        uint32_t id;
        uint32_t mouse;
        bool delivered;
    } clicks[] = {
        {true, hidden_, 2, kWmRButtonUp, true},  // the icon added last
        {false, shown_, 9, kWmLButtonDblClk, true},    {false, hidden_, 1, kWmMouseMove, true},
        {false, hidden_, 1, kWmMouseMove + 9, true},  // WM_MBUTTONDBLCLK
        {false, hidden_, 1, kWmMouseMove + 10, false}, {false, hidden_, 1, kWmKeyDown, false},
        {false, hidden_, 3, kWmLButtonUp, false},      {false, child_, 1, kWmLButtonUp, false},
    };
    int x = 0;
    for (const auto& c : clicks) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.mouse);
        log_.Clear();
        const Point at{1000 + ++x, 700};
        const bool delivered =
            c.byDefault ? shell_.ClickNotifyIcon(c.mouse, at) : shell_.ClickNotifyIcon(c.hwnd, c.id, c.mouse, at);
        EXPECT_EQ(delivered, c.delivered);
        const std::vector<LoggedMessage> heard = AppMessages();
        if (!c.delivered) {
            EXPECT_TRUE(heard.empty());
            continue;
        }
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].hwnd, c.hwnd);
        EXPECT_EQ(heard[0].message, kCallback);
        EXPECT_EQ(heard[0].wParam, c.id);
        EXPECT_EQ(heard[0].lParam, static_cast<LParam>(c.mouse));
        EXPECT_EQ(heard[0].cursor.x, at.x);  // where the cursor is as the message arrives
        EXPECT_EQ(heard[0].cursor.y, at.y);
    }
}

TEST_F(ShellIconsTest, NoClickReachesAnIconWithoutCallbackOrWindow) {
    EXPECT_FALSE(shell_.ClickNotifyIcon(kWmLButtonUp, {0, 0}));  // the area is empty
    ASSERT_TRUE(shell_.ShellNotifyIcon(kNimAdd, Data(hidden_, 1, kNifTip)));
    EXPECT_FALSE(shell_.ClickNotifyIcon(kWmLButtonUp, {0, 0}));
    ASSERT_TRUE(Add(shown_, 1));
    wm_.DestroyWindow(shown_);
    EXPECT_FALSE(shell_.ClickNotifyIcon(shown_, 1, kWmLButtonUp, {0, 0}));
    EXPECT_TRUE(AppMessages().empty());
}

TEST_F(ShellIconsTest, FlashingIsRecordedAndFlashWindowExComesFromUser32) {
    recorded_.FlashWindow(hidden_, true);
    recorded_.FlashWindow(hidden_, false);
    ASSERT_EQ(recorded_.FlashWindowCalls().size(), 2u);
    EXPECT_EQ(recorded_.FlashWindowCalls()[0].hwnd, hidden_);
    EXPECT_TRUE(recorded_.FlashWindowCalls()[0].invert);
    EXPECT_FALSE(recorded_.FlashWindowCalls()[1].invert);

    const ModuleHandle user32 = recorded_.LoadLibrary("user32.dll");
    ASSERT_NE(user32, 0u);
    EXPECT_EQ(recorded_.LoadLibrary("USER32"), user32);
    EXPECT_EQ(shell_.LoadedModules(), 2);
    auto flashWindowEx = recorded_.GetFlashWindowEx(user32);
    ASSERT_TRUE(flashWindowEx);
    FlashInfo info;
    info.hwnd = hidden_;
    info.uCount = 3;
    flashWindowEx(info);
    ASSERT_EQ(recorded_.FlashWindowExCalls().size(), 1u);
    EXPECT_EQ(recorded_.FlashWindowExCalls()[0].hwnd, hidden_);
    EXPECT_EQ(recorded_.FlashWindowExCalls()[0].uCount, 3u);
    EXPECT_EQ(recorded_.FlashWindowExCalls()[0].cbSize, 20u);

    EXPECT_TRUE(recorded_.FreeLibrary(user32));
    EXPECT_TRUE(recorded_.FreeLibrary(user32));
    EXPECT_FALSE(recorded_.FreeLibrary(user32));
    EXPECT_FALSE(recorded_.GetFlashWindowEx(user32));  // no longer loaded
    EXPECT_EQ(shell_.LoadedModules(), 0);
}

TEST_F(ShellIconsTest, TheSwitchTakesFlashWindowExAway) {
    shell_.SetFlashWindowExMissing(true);
    const ModuleHandle user32 = shell_.LoadLibrary("user32.dll");
    ASSERT_NE(user32, 0u);
    EXPECT_FALSE(shell_.GetFlashWindowEx(user32));
    shell_.SetFlashWindowExMissing(false);
    EXPECT_TRUE(shell_.GetFlashWindowEx(user32));
    EXPECT_EQ(shell_.LoadedModules(), 1);
}

size_t ImageOffset(const std::string& ico, size_t entry) {
    size_t offset = 0;
    for (int i = 3; i >= 0; --i) offset = offset << 8 | static_cast<uint8_t>(ico[6 + 16 * entry + 12 + i]);
    return offset;
}

TEST_F(ShellIconsTest, AnIcoFileNeedsAWholeDirectoryAndImages) {
    const std::string good = IcoFile({16, 48, 32, 32});
    std::string badReserved = good, cursor = good, noEntries = good, outside = good, notAnImage = good;
    badReserved[0] = 1;
    cursor[2] = 2;
    noEntries[4] = 0;
    outside[6 + 16 * 3 + 8 + 3] = '\x7F';    // the last entry's size, past the end
    notAnImage[ImageOffset(good, 2)] = 'x';  // the header of the first 32-pixel image, the one chosen
    const struct {
        const char* name;
        std::string bytes;
        bool made;
    } cases[] = {
        {"good", good, true},
        {"short", good.substr(0, 6 + 16 * 3), false},
        {"reserved", badReserved, false},
        {"cursor", cursor, false},
        {"no entries", noEntries, false},
        {"outside", outside, false},
        {"not an image", notAnImage, false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IconHandle icon = icons_.CreateIconFromIcoFile(c.bytes);
        EXPECT_EQ(icon != 0, c.made);
        if (icon) {
            const auto size = icons_.IconSize(icon);
            ASSERT_TRUE(size);
            EXPECT_EQ(size->x, 32);  // the large icon size
            EXPECT_EQ(size->y, 32);
            icons_.DestroyIcon(icon);
        }
    }
    EXPECT_EQ(icons_.LiveIcons(), 0u);
}

// Copies are icons of their own; a second destroy, or any destroy of a
// shared icon from the resources, is the program's mistake.
TEST_F(ShellIconsTest, IconsAreCountedAndMisusesRecorded) {
    sim::ExpectedMisuses reported;
    machine_.resources().Add("MAINICON", kRtGroupIcon, IcoFile({32}));
    const IconHandle shared = machine_.resources().LoadIcon("MAINICON", 16);
    const IconHandle icon = NewIcon();
    const IconHandle copy = icons_.CopyIcon(icon);
    const IconHandle sharedCopy = icons_.CopyIcon(shared);
    EXPECT_NE(copy, 0u);
    EXPECT_NE(copy, icon);
    EXPECT_NE(sharedCopy, 0u);
    EXPECT_EQ(icons_.LiveIcons(), 3u);
    EXPECT_TRUE(icons_.DestroyIcon(icon));
    EXPECT_TRUE(icons_.DestroyIcon(copy));
    EXPECT_TRUE(icons_.DestroyIcon(sharedCopy));
    EXPECT_EQ(icons_.LiveIcons(), 0u);
    EXPECT_TRUE(reported.Seen().empty());

    EXPECT_FALSE(icons_.DestroyIcon(icon));
    EXPECT_FALSE(icons_.DestroyIcon(shared));
    EXPECT_EQ(icons_.CopyIcon(copy), 0u);
    const std::vector<std::string> expected = {NoLiveIcon("DestroyIcon", icon),
                                               "DestroyIcon given " + std::to_string(shared) + ", a shared icon",
                                               NoLiveIcon("CopyIcon", copy)};
    EXPECT_EQ(reported.Seen(), expected);
}

// An icon taken from a list tells which image it shows, and so do its copies.
TEST_F(ShellIconsTest, IconsFromAnImageListKnowTheirImage) {
    const IconHandle icon = NewIcon();
    const ImageListHandle list = icons_.ImageListCreate(16, 16, kIlcColor24 | kIlcMask, 4, 4);
    ASSERT_NE(list, 0u);
    EXPECT_EQ(icons_.LiveImageLists(), 1u);
    EXPECT_EQ(icons_.ImageListAddIcon(list, icon), 0);
    EXPECT_EQ(icons_.ImageListAddIcon(list, icon), 1);
    EXPECT_EQ(icons_.ImageListAddIcon(list + 4, icon), -1);
    EXPECT_EQ(icons_.ImageListGetImageCount(list), 2);
    EXPECT_FALSE(icons_.IconSource(icon));

    const IconHandle second = icons_.ImageListGetIcon(list, 1, kIldNormal);
    ASSERT_NE(second, 0u);
    const IconHandle copy = icons_.CopyIcon(second);
    for (IconHandle h : {second, copy}) {
        const auto source = icons_.IconSource(h);
        ASSERT_TRUE(source);
        EXPECT_EQ(source->list, list);
        EXPECT_EQ(source->index, 1);
    }
    EXPECT_EQ(icons_.ImageListGetIcon(list, 2, kIldNormal), 0u);
    EXPECT_EQ(icons_.ImageListGetIcon(list, -1, kIldNormal), 0u);

    // The list has copies of its own: the icons outlive it and it outlives them.
    EXPECT_TRUE(icons_.DestroyIcon(icon));
    EXPECT_EQ(icons_.ImageListGetImageCount(list), 2);
    EXPECT_TRUE(icons_.ImageListDestroy(list));
    EXPECT_FALSE(icons_.ImageListDestroy(list));
    EXPECT_EQ(icons_.LiveImageLists(), 0u);
    EXPECT_EQ(icons_.LiveIcons(), 2u);
    icons_.DestroyIcon(second);
    icons_.DestroyIcon(copy);
}

TEST_F(ShellIconsTest, AListTakesOnlyLiveIcons) {
    sim::ExpectedMisuses reported;
    const ImageListHandle list = icons_.ImageListCreate(16, 16, kIlcColor24 | kIlcMask, 4, 4);
    const IconHandle icon = NewIcon();
    icons_.DestroyIcon(icon);
    EXPECT_EQ(icons_.ImageListAddIcon(list, icon), -1);
    EXPECT_EQ(reported.Seen(), std::vector<std::string>{NoLiveIcon("ImageListAddIcon", icon)});
    icons_.ImageListDestroy(list);
}

}  // namespace
