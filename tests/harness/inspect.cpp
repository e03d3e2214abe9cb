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
//   inspect dialogs TITLE      the same for the dialog windows of any process
//                              whose title starts with TITLE (the installer's
//                              pages and boxes)
//   inspect show-cursor hand|arrow|ibeam X Y SECONDS
//                              shows a small window of its own at X,Y whose
//                              class cursor is that system cursor, for SECONDS;
//                              prints "shown" once it is up
//   inspect put-sz KEY NAME HEX   writes a REG_SZ from the text's bytes in hex
//   inspect put-dword KEY NAME N  writes a REG_DWORD
//   inspect idle MS            "idle" once the program's window thread takes a
//                              sent message within MS milliseconds, else "busy"
//   inspect counters           the program's process: memory, handles, GDI and
//                              USER objects and windows, one "name=value" each,
//                              "n/a" for what Wine doesn't report
//   inspect menu-handle        the shown popup menu's handle, or "closed": its
//                              low word is the slot it took in the session's
//                              USER handle table, where freed slots are taken
//                              again first, so the highest slot over many
//                              menus rises only when USER objects stay behind
//   inspect serve              reads commands from stdin, one a line (words
//                              split at spaces), and answers each followed by
//                              a line "."; for the soak, which asks thousands
//                              of times and can't pay a Wine start for each
//
// Screen coordinates are the virtual desktop's. Texts are printed as they
// are in UTF-8.
#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <sstream>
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
        for (int i = 0; i < count; ++i)
            std::printf("\n%*sitem \"%s\"", depth * 2 + 2, "", ItemText(hwnd, LB_GETTEXTLEN, LB_GETTEXT, i).c_str());
    }
    if (lstrcmpiA(cls.c_str(), "ComboBox") == 0) {
        const int count = static_cast<int>(SendMessageA(hwnd, CB_GETCOUNT, 0, 0));
        std::printf(" count=%d current=%d", count, static_cast<int>(SendMessageA(hwnd, CB_GETCURSEL, 0, 0)));
        for (int i = 0; i < count; ++i)
            std::printf("\n%*sitem \"%s\"", depth * 2 + 2, "",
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

// Which dialog windows to print: those of one process, or those of any
// process whose title starts with the one given (an installer adds the
// page's name to its own).
struct Dialogs {
    DWORD process;
    const char* title;
};

// The shown dialog windows that match, with their controls.
BOOL CALLBACK EachBox(HWND hwnd, LPARAM lp) {
    const Dialogs& which = *reinterpret_cast<const Dialogs*>(lp);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (ClassOf(hwnd) != "#32770" || !IsWindowVisible(hwnd)) return TRUE;
    if (which.process != 0 && process != which.process) return TRUE;
    if (which.title != nullptr && TextOf(hwnd).rfind(which.title, 0) != 0) return TRUE;
    std::printf("box text=\"%s\" enabled=%d", TextOf(hwnd).c_str(), IsWindowEnabled(hwnd) ? 1 : 0);
    PrintRect(hwnd);
    std::printf(" foreground=%d\n", GetForegroundWindow() == hwnd ? 1 : 0);
    Walk walk{hwnd, 1};
    EnumChildWindows(hwnd, EachChild, reinterpret_cast<LPARAM>(&walk));
    return TRUE;
}

// The program's message boxes: the dialog windows of the process that owns
// the application window.
int PrintBoxes() {
    HWND application = FindWindowA("VelmoraApplication", nullptr);
    if (!application) return 0;
    Dialogs which{0, nullptr};
    GetWindowThreadProcessId(application, &which.process);
    EnumWindows(EachBox, reinterpret_cast<LPARAM>(&which));
    return 0;
}

// Another program's dialogs, such as the installer's pages and boxes.
int PrintDialogs(const std::string& title) {
    Dialogs which{0, title.c_str()};
    EnumWindows(EachBox, reinterpret_cast<LPARAM>(&which));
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
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// --- the soak's counters -----------------------------------------------------------

HANDLE OpenProgram(DWORD access) {
    HWND application = FindWindowA("VelmoraApplication", nullptr);
    if (!application) return nullptr;
    DWORD process = 0;
    GetWindowThreadProcessId(application, &process);
    return OpenProcess(access, FALSE, process);
}

// Answers once the program's window thread gets back to its messages: a
// sent message waits for the thread's next GetMessage or PeekMessage, so a
// command that is still working keeps it waiting.
int PrintIdle(int milliseconds) {
    HWND application = FindWindowA("VelmoraApplication", nullptr);
    DWORD_PTR result = 0;
    const bool idle = application && SendMessageTimeoutA(application, WM_NULL, 0, 0, SMTO_NORMAL,
                                                         static_cast<UINT>(milliseconds), &result) != 0;
    std::printf(idle ? "idle\n" : "busy\n");
    return 0;
}

// One entry of the system's handle list (SystemHandleInformation), which
// Wine answers from its server where GetProcessHandleCount gives 0.
struct SystemHandleEntry {
    ULONG ownerProcess;
    BYTE objectType;
    BYTE flags;
    USHORT value;
    PVOID object;
    ULONG access;
};
constexpr int kSystemHandleInformation = 16;
constexpr LONG kStatusInfoLengthMismatch = static_cast<LONG>(0xC0000004);

long CountSystemHandles(DWORD process) {
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const LONG status = NtQuerySystemInformation(static_cast<SYSTEM_INFORMATION_CLASS>(kSystemHandleInformation),
                                                     buffer.data(), static_cast<ULONG>(buffer.size()), nullptr);
        if (status == kStatusInfoLengthMismatch && buffer.size() < (64u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (status != 0) return -1;
        break;
    }
    ULONG count = 0;
    std::memcpy(&count, buffer.data(), sizeof count);
    const auto* entries = reinterpret_cast<const SystemHandleEntry*>(buffer.data() + sizeof(ULONG_PTR));
    long owned = 0;
    for (ULONG i = 0; i < count; ++i)
        if (entries[i].ownerProcess == process) ++owned;
    return owned;
}

long HandleCount(HANDLE process) {
    DWORD count = 0;
    return GetProcessHandleCount(process, &count) ? static_cast<long>(count) : -1;
}

long SystemHandleCount(HANDLE process) { return CountSystemHandles(GetProcessId(process)); }

// Whether a way of counting handles sees the inspector's own 16 new ones:
// Wine leaves GetProcessHandleCount at 0, and a figure that can't see a
// leak here would read as "no leak" there.
bool Tracks(long (*count)(HANDLE)) {
    HANDLE made[16];
    const long before = count(GetCurrentProcess());
    for (HANDLE& h : made) h = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const long after = count(GetCurrentProcess());
    for (HANDLE h : made) CloseHandle(h);
    return before >= 0 && after - before == 16;
}

struct WindowCount {
    DWORD process;
    long count;
};

BOOL CALLBACK CountChild(HWND, LPARAM lp) {
    ++reinterpret_cast<WindowCount*>(lp)->count;
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM lp) {
    auto& windows = *reinterpret_cast<WindowCount*>(lp);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process != windows.process) return TRUE;
    ++windows.count;
    EnumChildWindows(hwnd, CountChild, lp);  // children at every depth
    return TRUE;
}

// Every window of the process, shown or not, message-only ones too.
long CountWindows(DWORD process) {
    WindowCount windows{process, 0};
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
    for (HWND h = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); h;
         h = FindWindowExA(HWND_MESSAGE, h, nullptr, nullptr))
        CountTopLevel(h, reinterpret_cast<LPARAM>(&windows));
    return windows.count;
}

void PrintCount(const char* name, long value, bool measured) {
    if (measured && value >= 0)
        std::printf(" %s=%ld", name, value);
    else
        std::printf(" %s=n/a", name);
}

// GetGuiResources's answer, or n/a where it gives 0 for an object count that
// can't be 0 in a process with windows (Wine's stub; Wine 8 keeps no GDI
// handle table in the PEB either, so GDI objects can't be counted there).
void PrintGuiResources(const char* name, HANDLE process, DWORD which) {
    const DWORD count = GetGuiResources(process, which);
    PrintCount(name, static_cast<long>(count), count != 0);
}

int PrintCounters() {
    HANDLE process = OpenProgram(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ);
    if (!process) {
        std::printf("none\n");
        return 0;
    }
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    const bool haveMemory =
        GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory) != 0;
    std::printf("pid=%lu", GetProcessId(process));
    PrintCount("working_set", static_cast<long>(memory.WorkingSetSize), haveMemory);
    // Windows counts the commit charge in both; Wine fills only PagefileUsage
    // (from the process's anonymous resident memory and swap).
    const SIZE_T committed = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
    PrintCount("private", static_cast<long>(committed), haveMemory && committed != 0);
    static const bool handleCountWorks = Tracks(HandleCount);
    static const bool systemHandlesWork = Tracks(SystemHandleCount);
    PrintCount("handles", HandleCount(process), handleCountWorks);
    PrintCount("handles_system", SystemHandleCount(process), systemHandlesWork);
    PrintGuiResources("gdi", process, GR_GDIOBJECTS);
    PrintGuiResources("user", process, GR_USEROBJECTS);
    PrintCount("windows", CountWindows(GetProcessId(process)), true);
    std::printf("\n");
    CloseHandle(process);
    return 0;
}

int Run(const std::vector<std::string>& args);

int Serve() {
    char line[4096];
    while (std::fgets(line, sizeof line, stdin)) {
        std::vector<std::string> args{"inspect"};
        std::istringstream words(line);
        for (std::string word; words >> word;) args.push_back(word);
        if (args.size() > 1) Run(args);
        std::printf(".\n");
        std::fflush(stdout);
    }
    return 0;
}

int Run(const std::vector<std::string>& args) {
    const size_t argc = args.size();
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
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
        if (foreground)
            std::printf("class=%s text=\"%s\"\n", ClassOf(foreground).c_str(), TextOf(foreground).c_str());
        else
            std::printf("none\n");
        return 0;
    }
    if (what == "boxes") return PrintBoxes();
    if (what == "dialogs" && argc == 3) return PrintDialogs(argv[2]);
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
    if (what == "idle" && argc == 3) return PrintIdle(std::atoi(argv[2]));
    if (what == "counters") return PrintCounters();
    if (what == "menu-handle") {
        // MN_GETHMENU: the menu a popup menu window shows.
        HWND menu = FindWindowA("#32768", nullptr);
        const auto handle = menu && IsWindowVisible(menu) ? SendMessageA(menu, MN_GETHMENU, 0, 0) : 0;
        if (handle)
            std::printf("0x%08lx\n", static_cast<unsigned long>(handle));
        else
            std::printf("closed\n");
        return 0;
    }
    if (what == "serve") return Serve();
    std::fprintf(stderr,
                 "usage: inspect windows | value KEY NAME | key KEY | menu | focus | foreground | boxes | dialogs TITLE\n"
                 "       | show-cursor hand|arrow|ibeam X Y SECONDS\n"
                 "       | put-sz KEY NAME HEX | put-dword KEY NAME N\n"
                 "       | idle MS | counters | menu-handle | serve\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) { return Run(std::vector<std::string>(argv, argv + argc)); }
