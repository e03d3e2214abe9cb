// Tests on the simulated Windows: drive C: is a fresh host folder with a
// WINDOWS folder in it, and the screen has 32 bits per pixel.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/sim/machine.h"
#include "tests/support/test_host.h"

namespace fs = std::filesystem;

namespace testing_support {
namespace {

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
    }
    ~SimHost() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    platform::Files& files() override { return machine_.files(); }
    platform::Desktop& desktop() override { return machine_.desktop(); }
    sim::Machine* machine() override { return &machine_; }

    std::string NewFolder(const std::string& name) override {
        const std::string path = "C:\\" + name;
        fs::create_directories(Host(path));
        return path;
    }

    void WriteFile(const std::string& path, const std::string& bytes) override {
        std::ofstream out(Host(path), std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) throw std::runtime_error("can't write " + path);
    }

    std::optional<std::string> ReadFile(const std::string& path) override {
        std::ifstream in(Host(path), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    std::string ListFolder(const std::string& path) override {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Host(path))) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string text;
        for (const auto& n : names) text += (text.empty() ? "" : " ") + n;
        return text;
    }

    std::string DesktopWallpaper() override { return machine_.WallpaperSetting(); }

private:
    fs::path Host(const std::string& path) {
        auto host = machine_.HostPath(path);
        if (!host) throw std::runtime_error("no drive for " + path);
        return *host;
    }

    fs::path root_;
    sim::Machine machine_;
};

}  // namespace

std::unique_ptr<TestHost> TestHost::Make() { return std::make_unique<SimHost>(); }

}  // namespace testing_support
