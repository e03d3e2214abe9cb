// Tests on the simulated Windows: drive C: is a fresh host folder with a
// WINDOWS folder in it, the screen has 32 bits per pixel, the registry is
// empty; and every misuse of the simulator fails the test that made it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/sim/machine.h"
#include "platform/sim/misuse.h"
#include "tests/hands/sim_hands.h"
#include "tests/support/test_host.h"

namespace fs = std::filesystem;

namespace testing_support {
namespace {

// Installed as the test program starts: a call the simulator doesn't model
// is a failure of the test that made it, where it was made.
const bool kMisusesFailTheirTest = [] {
    sim::SetMisuseHandler(
        [](const std::string& what) { ADD_FAILURE() << "misuse of the simulated Windows: " << what; });
    return true;
}();

hands::SimWindowReadBack ReadBack(platform::WindowManager& wm) {
    return hands::SimWindowReadBack(static_cast<sim::SimWindowManager&>(wm));
}

class SimHost : public TestHost {
public:
    SimHost() {
        std::string pattern = (fs::temp_directory_path() / "velmora-test-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
        root_ = buffer.data();
        fs::create_directory(root_ / "WINDOWS");
        machine_.MapDrive('C', root_);
        machine_.SetWindowsDirectory("C:\\WINDOWS");
        // What the program's resource script puts in the executable.
        machine_.resources().Add("MONITOR", platform::kRtRcData, ShellResource("monitor.bmp"));
        machine_.resources().Add("MAINICON", platform::kRtGroupIcon, ShellResource("velmora.ico"));
    }
    ~SimHost() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    platform::Platform& platform() override { return machine_.platform(); }
    platform::Files& files() override { return machine_.files(); }
    platform::Desktop& desktop() override { return machine_.desktop(); }
    platform::Registry& registry() override { return machine_.registry(); }
    sim::Machine* machine() override { return &machine_; }
    void SetWideString(const std::string& keyPath, const std::string& name, const std::wstring& text) override {
        machine_.hive().SetWideString(keyPath, name, text);
    }

    std::string NewFolder(const std::string& name) override {
        const std::string path = "C:\\" + name;
        fs::create_directories(HostPath(path));
        return path;
    }

    void MakeSparseFile(const std::string& path, const std::string& head, uint64_t size) override {
        WriteFile(path, head);
        fs::resize_file(HostPath(path), size);
    }

    std::string DesktopWallpaper() override { return machine_.WallpaperSetting(); }
    std::optional<uint32_t> PixelAt(platform::WindowHandle, platform::Point) override { return std::nullopt; }

protected:
    fs::path HostPath(const std::string& path) override {
        auto host = machine_.HostPath(path);
        if (!host) throw std::runtime_error("no drive for " + path);
        return *host;
    }
    fs::path HostPath(const std::wstring& path) override {
        auto host = machine_.HostPath(path);
        if (!host) throw std::runtime_error("no drive for a Unicode path");
        return *host;
    }

private:
    fs::path root_;
    sim::Machine machine_;
};

}  // namespace

std::unique_ptr<TestHost> TestHost::Make() {
    (void)kMisusesFailTheirTest;
    return std::make_unique<SimHost>();
}

bool RunningUnderWine() { return false; }

bool ButtonChecked(platform::WindowManager& wm, platform::WindowHandle button) { return ReadBack(wm).Checked(button); }

std::vector<int> ListSelection(platform::WindowManager& wm, platform::WindowHandle list) {
    return ReadBack(wm).Selection(list);
}

void HoldKeys(uint32_t keys) { sim::DefaultMachine().windowManager().SetKeyState(keys); }

void LetTimePass(uint32_t ms) { sim::DefaultMachine().timers().Advance(ms); }

// The hands deliver at once what the system's input would bring.
void UserClick(platform::WindowHandle hwnd, platform::Point at) {
    hands::SimUser(sim::DefaultMachine().windowManager()).Click(hwnd, at);
}

void UserPickFromDropDown(platform::WindowHandle combo, int index) {
    hands::SimUser(sim::DefaultMachine().windowManager()).PickFromDropDown(combo, index);
}

// The keys, typed into the menu while it waits for the user: the entry whose
// access key it is, else Escape's dismissal. They answer one menu only, as
// posted keys are taken once.
void ChooseInNextPopupMenu(platform::WindowHandle, char key) {
    sim::Machine& machine = sim::DefaultMachine();
    auto typed = std::make_shared<bool>(false);
    machine.windowManager().SetIdleHandler([&machine, key, typed] {
        const sim::PopupMenuCall* open = machine.menus().OpenPopupMenu();
        if (!open || *typed) return;
        *typed = true;
        uintptr_t picked = 0;
        for (const auto& item : open->items) {
            const size_t amp = item.text.find('&');
            if (amp != std::string::npos && amp + 1 < item.text.size() &&
                std::tolower(static_cast<unsigned char>(item.text[amp + 1])) ==
                    std::tolower(static_cast<unsigned char>(key))) {
                picked = item.id;
                break;
            }
        }
        machine.menus().PickFromOpenMenu(picked);
    });
}

void BroadcastTaskbarCreated() { sim::DefaultMachine().shell().BroadcastTaskbarCreated(); }

}  // namespace testing_support
