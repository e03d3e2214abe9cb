// inspect: prints what a running Velmora shows, through Win32, for the
// end-to-end tests: its windows and their controls (class, text, place,
// state, list items and the list's caret), its message boxes, the focus and
// the foreground window, and registry values. It also writes registry
// values, and shows a system cursor for the tests to compare the program's
// pointer with.
//
//   inspect windows            every shown top-level window of the program's
//                              classes and the controls in it, one per line
//   inspect value KEY NAME     a value under HKEY_CURRENT_USER: "sz TEXT",
//                              "dword N", or "missing"
//   inspect key KEY            "present" or "missing"
//   inspect menu               "open" while a popup menu is shown, else "closed"
//   inspect focus              the window with the keyboard focus in the
//                              foreground program: "class=... text=..." or "none"
//   inspect foreground         the foreground window: "class=... text=..." or "none"
//   inspect boxes              every shown message box of the program (a
//                              #32770 window of its process) and its controls
//   inspect show-cursor hand|arrow|ibeam X Y SECONDS
//                              shows a small window of its own at X,Y whose
//                              class cursor is that system cursor, for SECONDS;
//                              prints "shown" once it is up
//   inspect put-sz KEY NAME HEX   writes a REG_SZ from the text's bytes in hex
//   inspect put-dword KEY NAME N  writes a REG_DWORD
//
// Screen coordinates are the virtual desktop's. Texts are printed as they
// are in UTF-8.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Texts are asked for in UTF-16, which Windows carries between processes
// whatever the control, and printed as UTF-8.
std::string Utf8(const std::wstring& text) {
    if (text.empty()) return "";
    const int wide = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, &out[0], size, nullptr, nullptr);
    return out;
}

std::string TextOf(HWND hwnd) {
    const LRESULT length = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(wcslen(text.c_str()));
    return Utf8(text);
}

std::string ClassOf(HWND hwnd) {
    char name[128] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

void PrintRect(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    std::printf(" rect=%ld,%ld,%ld,%ld", r.left, r.top, r.right, r.bottom);
}

std::string ItemText(HWND hwnd, UINT lenMessage, UINT textMessage, int index) {
    const LRESULT length = SendMessageW(hwnd, lenMessage, static_cast<WPARAM>(index), 0);
    if (length < 0) return "";
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(hwnd, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(wcslen(text.c_str()));
    return Utf8(text);
}

void PrintControl(HWND hwnd, int depth) {
    const std::string cls = ClassOf(hwnd);
    std::printf("%*scontrol class=%s text=\"%s\" visible=%d enabled=%d", depth * 2, "", cls.c_str(),
                TextOf(hwnd).c_str(), IsWindowVisible(hwnd) ? 1 : 0, IsWindowEnabled(hwnd) ? 1 : 0);
    PrintRect(hwnd);
    if (lstrcmpiA(cls.c_str(), "Button") == 0)
        std::printf(" checked=%d", static_cast<int>(SendMessageA(hwnd, BM_GETCHECK, 0, 0)));
    if (lstrcmpiA(cls.c_str(), "ListBox") == 0) {
        const int count = static_cast<int>(SendMessageA(hwnd, LB_GETCOUNT, 0, 0));
        std::printf(" count=%d caret=%d", count, static_cast<int>(SendMessageA(hwnd, LB_GETCARETINDEX, 0, 0)));
        for (int i = 0; i < count; ++i) std::printf("\n%*sitem \"%s\"", depth * 2 + 2, "",
                                                    ItemText(hwnd, LB_GETTEXTLEN, LB_GETTEXT, i).c_str());
    }
    if (lstrcmpiA(cls.c_str(), "ComboBox") == 0) {
        const int count = static_cast<int>(SendMessageA(hwnd, CB_GETCOUNT, 0, 0));
        std::printf(" count=%d current=%d", count, static_cast<int>(SendMessageA(hwnd, CB_GETCURSEL, 0, 0)));
        for (int i = 0; i < count; ++i) std::printf("\n%*sitem \"%s\"", depth * 2 + 2, "",
                                                    ItemText(hwnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, i).c_str());
    }
    std::printf("\n");
}

struct Walk {
    HWND parent;
    int depth;
};

BOOL CALLBACK EachChild(HWND hwnd, LPARAM lp) {
    const Walk& walk = *reinterpret_cast<const Walk*>(lp);
    if (GetParent(hwnd) != walk.parent) return TRUE;  // grandchildren come with their parent
    PrintControl(hwnd, walk.depth);
    Walk inner{hwnd, walk.depth + 1};
    EnumChildWindows(hwnd, EachChild, reinterpret_cast<LPARAM>(&inner));
    return TRUE;
}

BOOL CALLBACK EachTopLevel(HWND hwnd, LPARAM) {
    const std::string cls = ClassOf(hwnd);
    if (cls.rfind("Velmora", 0) != 0 || !IsWindowVisible(hwnd)) return TRUE;
    RECT client;
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    std::printf("window class=%s text=\"%s\" iconic=%d", cls.c_str(), TextOf(hwnd).c_str(), IsIconic(hwnd) ? 1 : 0);
    PrintRect(hwnd);
    std::printf(" client=%ld,%ld,%ld,%ld foreground=%d\n", origin.x, origin.y, origin.x + client.right,
                origin.y + client.bottom, GetForegroundWindow() == hwnd ? 1 : 0);
    Walk walk{hwnd, 1};
    EnumChildWindows(hwnd, EachChild, reinterpret_cast<LPARAM>(&walk));
    return TRUE;
}

int PrintFocus() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    HWND foreground = GetForegroundWindow();
    if (!foreground || !GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info) || !info.hwndFocus) {
        std::printf("none\n");
        return 0;
    }
    std::printf("class=%s text=\"%s\"\n", ClassOf(info.hwndFocus).c_str(), TextOf(info.hwndFocus).c_str());
    return 0;
}

// A window of the inspector's own whose class cursor is one of the system's,
// shown for a while: what the pointer looks like over it is the reference
// for that cursor. Cursor handles mean nothing in another process under
// Wine, so the tests compare the X pointer's image instead. The window is
// owned by a hidden one, so that it adds no taskbar button.
LRESULT CALLBACK ShowCursorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

int ShowCursorWindow(const std::string& name, int x, int y, int seconds) {
    LPCSTR id = name == "hand" ? IDC_HAND : name == "arrow" ? IDC_ARROW : name == "ibeam" ? IDC_IBEAM : nullptr;
    if (!id || seconds <= 0) return 2;
    WNDCLASSA wc{};
    wc.lpfnWndProc = ShowCursorProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, id);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "InspectCursor";
    if (!RegisterClassA(&wc)) return 1;
    HWND owner =
        CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
    HWND hwnd = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, name.c_str(), WS_POPUP | WS_BORDER, x, y, 60, 60,
                                owner, nullptr, wc.hInstance, nullptr);
    if (!hwnd) return 1;
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd);
    std::printf("shown\n");
    std::fflush(stdout);
    SetTimer(hwnd, 1, static_cast<UINT>(seconds) * 1000, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}

// The program's message boxes: the dialog windows of the process that owns
// the application window, with their controls.
BOOL CALLBACK EachBox(HWND hwnd, LPARAM lp) {
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process != static_cast<DWORD>(lp) || ClassOf(hwnd) != "#32770" || !IsWindowVisible(hwnd)) return TRUE;
    std::printf("box text=\"%s\" enabled=%d", TextOf(hwnd).c_str(), IsWindowEnabled(hwnd) ? 1 : 0);
    PrintRect(hwnd);
    std::printf(" foreground=%d\n", GetForegroundWindow() == hwnd ? 1 : 0);
    Walk walk{hwnd, 1};
    EnumChildWindows(hwnd, EachChild, reinterpret_cast<LPARAM>(&walk));
    return TRUE;
}

int PrintBoxes() {
    HWND application = FindWindowA("VelmoraApplication", nullptr);
    if (!application) return 0;
    DWORD process = 0;
    GetWindowThreadProcessId(application, &process);
    EnumWindows(EachBox, static_cast<LPARAM>(process));
    return 0;
}

int PrintValue(const char* key, const char* name) {
    HKEY h;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &h) != ERROR_SUCCESS) {
        std::printf("missing\n");
        return 0;
    }
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(h, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        std::printf("missing\n");
        RegCloseKey(h);
        return 0;
    }
    std::vector<BYTE> data(size + 1);
    RegQueryValueExA(h, name, nullptr, &type, data.data(), &size);
    RegCloseKey(h);
    if (type == REG_DWORD && size == 4) {
        DWORD value;
        memcpy(&value, data.data(), 4);
        std::printf("dword %lu\n", value);
    } else if (type == REG_SZ) {
        std::printf("sz %s\n", reinterpret_cast<const char*>(data.data()));
    } else {
        std::printf("type %lu size %lu\n", type, size);
    }
    return 0;
}

int PutValue(const char* key, const char* name, DWORD type, const std::vector<BYTE>& data) {
    HKEY h;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr) != ERROR_SUCCESS)
        return 1;
    const LONG rc = RegSetValueExA(h, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
    RegCloseKey(h);
    return rc == ERROR_SUCCESS ? 0 : 1;
}

std::vector<BYTE> FromHex(const std::string& hex) {
    std::vector<BYTE> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "windows") {
        EnumWindows(EachTopLevel, 0);
        return 0;
    }
    if (what == "menu") {
        HWND menu = FindWindowA("#32768", nullptr);
        std::printf(menu && IsWindowVisible(menu) ? "open\n" : "closed\n");
        return 0;
    }
    if (what == "focus") return PrintFocus();
    if (what == "foreground") {
        HWND foreground = GetForegroundWindow();
        if (foreground) std::printf("class=%s text=\"%s\"\n", ClassOf(foreground).c_str(), TextOf(foreground).c_str());
        else std::printf("none\n");
        return 0;
    }
    if (what == "boxes") return PrintBoxes();
    if (what == "show-cursor" && argc == 6)
        return ShowCursorWindow(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    if (what == "put-sz" && argc == 5) {
        std::vector<BYTE> text = FromHex(argv[4]);
        text.push_back(0);
        return PutValue(argv[2], argv[3], REG_SZ, text);
    }
    if (what == "put-dword" && argc == 5) {
        const DWORD value = static_cast<DWORD>(std::stoul(argv[4]));
        std::vector<BYTE> data(4);
        memcpy(data.data(), &value, 4);
        return PutValue(argv[2], argv[3], REG_DWORD, data);
    }
    if (what == "value" && argc == 4) return PrintValue(argv[2], argv[3]);
    if (what == "key" && argc == 3) {
        HKEY h;
        const bool present = RegOpenKeyExA(HKEY_CURRENT_USER, argv[2], 0, KEY_READ, &h) == ERROR_SUCCESS;
        if (present) RegCloseKey(h);
        std::printf(present ? "present\n" : "missing\n");
        return 0;
    }
    std::fprintf(stderr, "usage: inspect windows | value KEY NAME | key KEY | menu | focus | foreground | boxes\n"
                         "       | show-cursor hand|arrow|ibeam X Y SECONDS\n"
                         "       | put-sz KEY NAME HEX | put-dword KEY NAME N\n");
    return 2;
}
