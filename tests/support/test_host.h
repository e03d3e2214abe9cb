// The Windows a test runs against: the simulated machine in the native build,
// the real one (under Wine) in the Windows build. Tests make their fixtures
// and read back results through it, with Windows paths.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace sim {
class Machine;
}

namespace testing_support {

class TestHost {
public:
    static std::unique_ptr<TestHost> Make();
    virtual ~TestHost() = default;

    // Every service of the Windows the test runs against.
    virtual platform::Platform& platform() = 0;
    virtual platform::Files& files() = 0;
    virtual platform::Desktop& desktop() = 0;
    // HKEY_CURRENT_USER as the test sees it: empty at first, and never the
    // real user's (a throwaway key stands in for it on the real Windows).
    virtual platform::Registry& registry() = 0;
    // A REG_SZ under HKEY_CURRENT_USER written by the Unicode call, as a
    // registry editor or another program writes it.
    virtual void SetWideString(const std::string& keyPath, const std::string& name, const std::wstring& text) = 0;
    // The simulated machine, with its switches; null on the real Windows.
    virtual sim::Machine* machine() = 0;

    // A new empty folder for this test (removed with the host), as a Windows path.
    virtual std::string NewFolder(const std::string& name) = 0;
    // The wallpaper the desktop was last told to keep (SPI_GETDESKWALLPAPER).
    virtual std::string DesktopWallpaper() = 0;
    // The colour on screen at a point of a window's client area (GetPixel);
    // nullopt on the simulated Windows, which draws no pixels.
    virtual std::optional<uint32_t> PixelAt(platform::WindowHandle hwnd, platform::Point at) = 0;

    void WriteFile(const std::string& path, const std::string& bytes);
    // The same by a Unicode path: names the ANSI calls can't carry, as
    // pictures downloaded from anywhere have them.
    void WriteFile(const std::wstring& path, const std::string& bytes);
    void MakeFolder(const std::wstring& path);
    // A file of `size` bytes that takes no room on the disk (sparse), its
    // first bytes `head`.
    virtual void MakeSparseFile(const std::string& path, const std::string& head, uint64_t size) = 0;
    // Nullopt when the file doesn't exist.
    std::optional<std::string> ReadFile(const std::string& path);
    // The names in a folder, "." and ".." left out, sorted, one blank between.
    std::string ListFolder(const std::string& path);

protected:
    // Where the test program itself finds the file that a Windows path names.
    virtual std::filesystem::path HostPath(const std::string& path) = 0;
    virtual std::filesystem::path HostPath(const std::wstring& path) = 0;
};

// The first bytes (64 at most) of the file at an ANSI path, opened through
// the files seam as the program opens it (CreateFileA): nullopt when that
// call can't open or read it.
std::optional<std::string> ReadThroughAnsiCall(platform::Files& files, const std::string& path);

// An ASCII text (a folder path from NewFolder) as a Unicode one.
std::wstring Widen(const std::string& ascii);

// The bytes of a picture under tests/data, built into the test program.
const std::string& TestPicture(const std::string& name);

// The bytes of a file of the program's resources (shell/res), in the
// simulated build.
const std::string& ShellResource(const std::string& name);

// Whether the test runs under Wine (its ntdll exports wine_get_version), for
// the shared cases that skip, with a reason, what Wine does unlike Windows.
bool RunningUnderWine();

// What a control shows, read as each backend can: the simulator's read-back
// natively (it models no message the program doesn't send), the control's own
// messages on Windows. The shared window manager cases pin that both agree.
// Whether a check box or radio button shows its check mark (BM_GETCHECK).
bool ButtonChecked(platform::WindowManager& wm, platform::WindowHandle button);
// The items of an extended-selection list box shown selected, in order (LB_GETSEL).
std::vector<int> ListSelection(platform::WindowManager& wm, platform::WindowHandle list);

// A click on a button as BM_CLICK makes one: WM_LBUTTONDOWN and
// WM_LBUTTONUP sent inside it, on a window shown or not.
void PressButton(platform::WindowManager& wm, platform::WindowHandle button);

// A key pressed and released in `hwnd` as a running message loop delivers
// it: WM_KEYDOWN, the WM_CHAR that TranslateMessage makes of it (none for a
// key that types nothing), WM_KEYUP.
void PressKey(platform::WindowManager& wm, platform::WindowHandle hwnd, uint32_t virtualKey);

// Holds Shift and Ctrl (MK_SHIFT / MK_CONTROL in `keys`; 0 lets both go) down
// for what reads the keyboard's state (GetKeyState) on the process's Windows
// (platform::System()), until changed.
void HoldKeys(uint32_t keys);

// Lets `ms` of the clock pass on the process's Windows: the simulated clock
// moves on at once, its timers ticking on the way; the real one is waited on
// (Sleep), and its timers tick when the running message loop next looks.
void LetTimePass(uint32_t ms);

// What the user does in the next popup menu the thread shows for `owner`:
// types the access key `key` (the letter after '&' in an entry's text, in
// either case), then Escape, which closes the menu when no entry was picked.
// On Windows these are keys posted to `owner` beforehand, and the Escape
// stays queued when the access key closed the menu.
void ChooseInNextPopupMenu(platform::WindowHandle owner, char key);

// What a taskbar does when it (re)starts, on the process's Windows: the
// registered message "TaskbarCreated" sent to every top-level window.
void BroadcastTaskbarCreated();

// The user's left click at a point of `hwnd`'s client area, made through
// the system's input: the pointer goes there and the button goes down and
// up. The click reaches the window that takes it there, or none: a hidden
// window isn't there, and a disabled one takes nothing. What it brings is
// dispatched before this returns. On Windows `hwnd` must be on top at that
// point (the test shows its window in front first).
void UserClick(platform::WindowHandle hwnd, platform::Point at);

// The user drops a drop-down combo box's list (CB_SHOWDROPDOWN, as its
// arrow does) and clicks the entry `index` in it.
void UserPickFromDropDown(platform::WindowHandle combo, int index);

// Why a test's first window failed on the real Windows backend: under Wine
// the usual cause is a missing X display.
constexpr char kNoWindowWithoutDisplay[] =
    "no window could be made: Wine needs an X display (ctest --preset win32 runs the suite through "
    "tests/harness/with-display.sh, which provides one)";

}  // namespace testing_support
