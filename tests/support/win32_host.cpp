// Tests on the real Windows: folders under the temporary folder, the real
// Windows directory and desktop (under Wine, those of a throwaway prefix), and
// a throwaway key in place of HKEY_CURRENT_USER.
#include <windows.h>

#include <filesystem>
#include <stdexcept>

#include "tests/support/registry_sandbox.h"
#include "tests/support/test_host.h"

namespace fs = std::filesystem;

namespace testing_support {
namespace {

// Removes a folder and everything in it, also past MAX_PATH when given the
// "\\?\" form: std::filesystem's listing goes through a MAX_PATH buffer in
// this runtime, so it can neither list nor remove the long fixtures.
void RemoveTree(const fs::path& folder) {
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((folder / L"*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(folder / name);
            else
                DeleteFileW((folder / name).c_str());
        } while (FindNextFileW(find, &entry));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

// The extended form reaches a path of any length; only absolute paths
// without "." or ".." take it, which the fixtures' paths are.
fs::path Extended(const std::string& path) { return "\\\\?\\" + path; }

class Win32Host : public TestHost {
public:
    Win32Host() {
        char temp[MAX_PATH + 1] = {};
        GetTempPathA(MAX_PATH, temp);
        static int serial = 0;
        root_ = std::string(temp) + "velmora-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(++serial);
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~Win32Host() override { RemoveTree(Extended(root_)); }

    platform::Platform& platform() override { return platform::System(); }
    platform::Files& files() override { return platform::System().files; }
    platform::Desktop& desktop() override { return platform::System().desktop; }
    platform::Registry& registry() override { return platform::System().registry; }
    sim::Machine* machine() override { return nullptr; }
    void SetWideString(const std::string& keyPath, const std::string& name, const std::wstring& text) override {
        HKEY key;
        const std::wstring wideKey(keyPath.begin(), keyPath.end());
        const std::wstring wideName(name.begin(), name.end());
        if (RegCreateKeyExW(HKEY_CURRENT_USER, wideKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr))
            throw std::runtime_error("can't make " + keyPath);
        const LONG rc = RegSetValueExW(key, wideName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
        if (rc != ERROR_SUCCESS) throw std::runtime_error("can't write " + name);
    }

    std::string NewFolder(const std::string& name) override {
        std::string path = root_ + "\\" + name;
        fs::create_directories(HostPath(path));
        return path;
    }

    // Extended past its head by moving the end of the file: the file system
    // leaves the rest unwritten.
    void MakeSparseFile(const std::string& path, const std::string& head, uint64_t size) override {
        WriteFile(path, head);
        HANDLE file = CreateFileW(HostPath(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("can't open " + path);
        LARGE_INTEGER end;
        end.QuadPart = static_cast<LONGLONG>(size);
        const bool done = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
        CloseHandle(file);
        if (!done) throw std::runtime_error("can't extend " + path);
    }

    std::string DesktopWallpaper() override {
        char path[MAX_PATH + 1] = {};
        SystemParametersInfoA(SPI_GETDESKWALLPAPER, MAX_PATH, path, 0);
        return path;
    }

    std::optional<uint32_t> PixelAt(platform::WindowHandle hwnd, platform::Point at) override {
        HWND window = reinterpret_cast<HWND>(hwnd);
        HDC dc = GetDC(window);
        if (!dc) return std::nullopt;
        const COLORREF color = GetPixel(dc, at.x, at.y);
        ReleaseDC(window, dc);
        if (color == CLR_INVALID) return std::nullopt;
        return color;
    }

protected:
    // A fixture past MAX_PATH is made and read back through the extended form:
    // the test's own file calls are held to the same limit as the program's.
    fs::path HostPath(const std::string& path) override {
        return path.size() < MAX_PATH ? fs::path(path) : Extended(path);
    }
    fs::path HostPath(const std::wstring& path) override { return fs::path(path); }

private:
    std::shared_ptr<RegistrySandbox> sandbox_ = RegistrySandbox::Shared();
    std::string root_;
};

}  // namespace

std::unique_ptr<TestHost> TestHost::Make() { return std::make_unique<Win32Host>(); }

bool RunningUnderWine() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

bool ButtonChecked(platform::WindowManager& wm, platform::WindowHandle button) {
    return wm.SendMessage(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::vector<int> ListSelection(platform::WindowManager& wm, platform::WindowHandle list) {
    std::vector<int> selected;
    const auto count = static_cast<int>(wm.SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (wm.SendMessage(list, LB_GETSEL, static_cast<platform::WParam>(i), 0) > 0) selected.push_back(i);
    }
    return selected;
}

// The thread's own key state, which GetKeyState reads; the physical keys
// (GetAsyncKeyState) stay as they are.
void HoldKeys(uint32_t keys) {
    BYTE state[256];
    if (!GetKeyboardState(state)) return;
    state[VK_SHIFT] = (keys & MK_SHIFT) ? 0x80 : 0;
    state[VK_CONTROL] = (keys & MK_CONTROL) ? 0x80 : 0;
    SetKeyboardState(state);
}

void LetTimePass(uint32_t ms) { Sleep(ms); }

// Dispatches what the thread's queue holds until it has stayed empty for a
// while: input reaches the queue from the system's own thread, a little
// after SendInput returns.
void DispatchArrivingInput() {
    constexpr DWORD kQuiet = 50, kAtMost = 2000;
    const DWORD start = GetTickCount();
    DWORD lastMessage = start;
    while (GetTickCount() - lastMessage < kQuiet && GetTickCount() - start < kAtMost) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            lastMessage = GetTickCount();
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kQuiet, QS_ALLINPUT);
        }
    }
}

void UserClick(platform::WindowHandle target, platform::Point at) {
    const HWND hwnd = reinterpret_cast<HWND>(target);
    POINT screen{at.x, at.y};
    ClientToScreen(hwnd, &screen);
    SetCursorPos(screen.x, screen.y);
    DispatchArrivingInput();
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
    DispatchArrivingInput();
}

// The dropped list is the combo box's own list window, which CB_GETCOMBOBOXINFO names.
void UserPickFromDropDown(platform::WindowHandle combo, int index) {
    const HWND hwnd = reinterpret_cast<HWND>(combo);
    SendMessageA(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    if (!SendMessageA(hwnd, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info))) return;
    RECT item = {};
    if (SendMessageA(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) ==
        LB_ERR)
        return;
    UserClick(reinterpret_cast<platform::WindowHandle>(info.hwndList),
              platform::Point{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
}

// The menu's own loop takes the thread's keyboard messages, whichever
// window they were posted to. An access key picks its entry wherever the
// pointer is, where the arrows' selection would follow the pointer.
void ChooseInNextPopupMenu(platform::WindowHandle owner, char key) {
    const HWND hwnd = reinterpret_cast<HWND>(owner);
    PostMessageA(hwnd, WM_CHAR, static_cast<unsigned char>(key), 1);
    PostMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 1);
}

// As the taskbar sends it: to every top-level window of the session, not
// waiting long on one that hangs.
void BroadcastTaskbarCreated() {
    const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    SendMessageTimeoutA(HWND_BROADCAST, taskbarCreated, 0, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
}

}  // namespace testing_support
