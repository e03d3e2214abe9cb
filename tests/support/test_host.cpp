// Fixture file access, the same on both backends once a Windows path is
// turned into a path the test program can open.
#include "tests/support/test_host.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace testing_support {

// Replaces what the file held; the folder must already exist, since opening the stream makes none.
void TestHost::WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(HostPath(path), std::ios::binary | std::ios::trunc);
    out << bytes;
    // A stream that failed to open stays failed through the write, so this one check catches that
    // too.
    if (!out) throw std::runtime_error("can't write " + path);
}

void TestHost::WriteFile(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(HostPath(path), std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("can't write a file of a Unicode name");
}

// Makes missing parent folders as well; a folder already there is no error.
void TestHost::MakeFolder(const std::wstring& path) { std::filesystem::create_directories(HostPath(path)); }

// Each char is widened by its value, with no code page, so this holds for ASCII only.
std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::optional<std::string> ReadThroughAnsiCall(platform::Files& files, const std::string& path) {
    auto file = files.OpenForReading(path);
    if (!file) return std::nullopt;
    std::string bytes(64, '\0');
    uint32_t got = 0;
    if (!file->Read(&bytes[0], 64, got)) return std::nullopt;
    // Cut to the bytes read: a 10-byte file gives 10 bytes, not 64 padded with zeros.
    bytes.resize(got);
    return bytes;
}

std::optional<std::string> TestHost::ReadFile(const std::string& path) {
    std::ifstream in(HostPath(path), std::ios::binary);
    // An empty file still opens, so it gives an empty string rather than nullopt.
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void PressButton(platform::WindowManager& wm, platform::WindowHandle button) {
    const platform::LParam inside = platform::MakeLParam(1, 1);
    wm.SendMessage(button, platform::kWmLButtonDown, platform::kMkLButton, inside);
    wm.SendMessage(button, platform::kWmLButtonUp, 0, inside);
}

// The key's repeat count is one; bits 30 and 31 of the release say that it
// was down and goes up.
void PressKey(platform::WindowManager& wm, platform::WindowHandle hwnd, uint32_t virtualKey) {
    const platform::LParam pressed = 1;
    const auto released = static_cast<platform::LParam>(0xC0000001u);
    wm.SendMessage(hwnd, platform::kWmKeyDown, virtualKey, pressed);
    // SendMessage bypasses the queue, so the key message is rebuilt by hand for TranslateMessage,
    // which posts the WM_CHAR fetched below.
    platform::Message down;
    down.hwnd = hwnd;
    down.message = platform::kWmKeyDown;
    down.wParam = virtualKey;
    down.lParam = pressed;
    wm.TranslateMessage(down);
    platform::Message typed;
    // The filter takes only this window's WM_CHAR and leaves other queued messages alone.
    while (wm.PeekMessage(typed, hwnd, platform::kWmChar, platform::kWmChar, platform::kPmRemove))
        wm.DispatchMessage(typed);
    // Handling the key may have destroyed the window, as when Escape closes it.
    if (wm.IsWindow(hwnd)) wm.SendMessage(hwnd, platform::kWmKeyUp, virtualKey, released);
}

std::string TestHost::ListFolder(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(HostPath(path)))
        names.push_back(e.path().filename().string());
    // Directory iteration has no specified order; sorting lets tests compare the text exactly.
    std::sort(names.begin(), names.end());
    std::string text;
    for (const auto& n : names) text += (text.empty() ? "" : " ") + n;
    return text;
}

}  // namespace testing_support
