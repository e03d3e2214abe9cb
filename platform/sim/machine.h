// A simulated Windows in memory, for tests, keeping what Windows keeps: drive
// letters mapped onto host folders with their files' attributes, short names,
// access and free space, a Windows directory chosen by the test, a 32-bit
// screen, a desktop that keeps its wallpaper setting, and switches that make
// Windows calls fail. The test's records of the program's calls are its
// hands' (tests/hands), handed out in the machine's place (HandOut).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sim/drawing.h"
#include "platform/sim/hive.h"
#include "platform/sim/icons.h"
#include "platform/sim/menus.h"
#include "platform/sim/resources.h"
#include "platform/sim/shell.h"
#include "platform/sim/timers.h"
#include "platform/sim/window_manager.h"

namespace sim {

// Order in which a listing reports a folder's entries (after "." and "..").
enum class ListingOrder {
    NameAscending,   // as NTFS does: by name, ignoring case
    NameDescending,  // a file system that reports names in reverse
};

class Machine {
public:
    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // --- set-up --------------------------------------------------------------
    void MapDrive(char letter, const std::filesystem::path& hostFolder);
    void SetCurrentDrive(char letter);
    // The folder that relative paths start from, on the current drive (its root at first).
    void SetCurrentDirectory(const std::string& windowsPath);
    void SetWindowsDirectory(const std::string& windowsPath);
    void SetWindowsDirectory(const std::wstring& windowsPath) { windowsDirectory_ = windowsPath; }
    // The path the running program's file has ("C:\\Velmora\\Velmora.exe" at
    // first), in ANSI or in Unicode, for a folder of any name.
    void SetModuleFileName(const std::string& windowsPath);
    void SetModuleFileName(const std::wstring& windowsPath) { moduleFileName_ = windowsPath; }
    const std::wstring& ModuleFileName() const { return moduleFileName_; }
    void SetListingOrder(ListingOrder order);
    // Attribute bits reported for this path on top of directory/archive.
    void SetAttributes(const std::string& windowsPath, uint32_t attributes);
    // The drive's volume keeps no short (8.3) names, as NTFS volumes made
    // with their creation turned off.
    void KeepNoShortNames(char letter);

    // --- failure switches ----------------------------------------------------
    // The path can't be opened or listed (access denied, or locked by another program).
    void MakeUnreadable(const std::string& windowsPath);
    // No file can be created, replaced or made at this path (or inside it, for a folder).
    void MakeUncreatable(const std::string& windowsPath);
    // The disk fills after this many more bytes are written.
    void FillDiskAfter(uint64_t bytes);
    // Undo every failure switch.
    void ClearFailures();

    // --- what a test reads back ----------------------------------------------
    // The host file that a Windows path names; nullopt when no drive maps it.
    // Host names are the drives' Unicode names, in UTF-8.
    std::optional<std::filesystem::path> HostPath(const std::string& windowsPath) const;
    std::optional<std::filesystem::path> HostPath(const std::wstring& windowsPath) const;
    // The "Wallpaper" setting that SPIF_UPDATEINIFILE stores in the registry.
    std::string WallpaperSetting() const;

    // --- the services it hands out -------------------------------------------
    // The set handed out (platform(), files(), desktop(), registry(), and
    // platform::System() for the default machine) is the machine's own at
    // first. A test may hand out another set in its place, one that stands
    // between the program and these services; the set must live as long as
    // it is handed out.
    void HandOut(platform::Platform& services) { handedOut_ = &services; }
    platform::Files& files();
    platform::Desktop& desktop();
    platform::Registry& registry();
    platform::Platform& platform();

    // --- its own services, whatever set it hands out ----------------------------
    // HKEY_CURRENT_USER, with its own switches and handle count.
    Hive& hive() { return hive_; }
    // The clock and its timers.
    TimerQueue& timers() { return timers_; }
    // The running program's resources.
    SimResources& resources() { return resources_; }
    // The window manager (the test's hands on it are in tests/hands).
    SimWindowManager& windowManager() { return *windowManager_; }
    // The shell: the notification area, flashing, modules, the folder browser.
    SimShell& shell() { return *shell_; }
    // The icons and image lists, with the handles alive and misused.
    SimIcons& icons() { return *icons_; }
    // The popup menus, with the entries the user picks.
    SimMenus& menus() { return *menus_; }
    // The GDI, with its open device contexts and fonts.
    SimDrawing& drawing() { return *drawing_; }

private:
    friend class SimFiles;
    friend struct MachineAccess;

    struct Resolved {
        std::filesystem::path host;
        bool isDriveRoot = false;
        bool shortNames = true;  // the volume keeps short names
    };
    // An ANSI path, or a Unicode one.
    std::optional<Resolved> Resolve(const std::string& windowsPath) const;
    std::optional<Resolved> Resolve(const std::wstring& windowsPath) const;
    bool IsUnreadable(const std::filesystem::path& host) const;
    bool IsUncreatable(const std::filesystem::path& host) const;
    uint32_t ExtraAttributes(const std::filesystem::path& host) const;
    // Takes up to `count` bytes of free space; returns how many may be written.
    uint64_t ClaimSpace(uint64_t count);

    // A handle open on a file: what it may do and what it lets others do,
    // in the bits of FILE_SHARE_READ, FILE_SHARE_WRITE and FILE_SHARE_DELETE.
    // The file is known by its host identity, so a handle follows its file
    // when it is moved.
    struct OpenHandle {
        uint64_t device = 0, inode = 0;
        uint32_t access = 0, share = 0;
    };
    // Windows' sharing check for a new handle on an existing file: every
    // handle already open must allow what it asks, and it must allow what
    // they do. True when the file doesn't exist.
    bool SharingAllows(const std::filesystem::path& host, uint32_t access, uint32_t share);
    // Records a handle for the check, for as long as the returned object lives.
    std::shared_ptr<OpenHandle> TrackHandle(int fd, uint32_t access, uint32_t share);

    std::map<char, std::filesystem::path> drives_;
    std::set<char> withoutShortNames_;
    char currentDrive_ = 'C';
    std::string currentDirectory_;  // on the current drive, without its letter
    std::wstring windowsDirectory_ = L"C:\\WINDOWS";
    std::wstring moduleFileName_ = L"C:\\Velmora\\Velmora.exe";
    ListingOrder order_ = ListingOrder::NameAscending;
    std::map<std::filesystem::path, uint32_t> attributes_;
    std::set<std::filesystem::path> unreadable_;
    std::set<std::filesystem::path> uncreatable_;
    std::optional<uint64_t> freeSpace_;
    uint32_t tempCounter_ = 0;
    std::vector<std::weak_ptr<OpenHandle>> openHandles_;
    Hive hive_;
    TimerQueue timers_;
    SimResources resources_;

    std::unique_ptr<platform::Files> files_;
    std::unique_ptr<platform::Desktop> desktop_;
    std::unique_ptr<platform::Registry> registry_;
    std::unique_ptr<SimWindowManager> windowManager_;
    std::unique_ptr<SimIcons> icons_;
    std::unique_ptr<SimShell> shell_;
    std::unique_ptr<SimMenus> menus_;
    std::unique_ptr<SimDrawing> drawing_;
    std::unique_ptr<platform::Platform> platform_;
    platform::Platform* handedOut_ = platform_.get();
};

// The machine that platform::System() hands out in a simulated build.
Machine& DefaultMachine();

}  // namespace sim
