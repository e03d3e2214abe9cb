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
    ~Win32Host() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    platform::Platform& platform() override { return platform::System(); }
    platform::Files& files() override { return platform::System().files; }
    platform::Desktop& desktop() override { return platform::System().desktop; }
    platform::Registry& registry() override { return platform::System().registry; }
    sim::Machine* machine() override { return nullptr; }

    std::string NewFolder(const std::string& name) override {
        std::string path = root_ + "\\" + name;
        fs::create_directories(path);
        return path;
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
    fs::path HostPath(const std::string& path) override { return path; }

private:
    std::shared_ptr<RegistrySandbox> sandbox_ = RegistrySandbox::Shared();
    std::string root_;
};

}  // namespace

std::unique_ptr<TestHost> TestHost::Make() { return std::make_unique<Win32Host>(); }

}  // namespace testing_support
