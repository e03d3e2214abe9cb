// Drive mapping, path resolution and the failure switches of the simulated Windows.
#include "platform/sim/machine.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "platform/sim/code_page.h"
#include "platform/sim/sim_services.h"

namespace fs = std::filesystem;

namespace sim {
namespace {

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

// Windows looks names up without regard to case, and by a file's short name
// as by its long one; the host file system does neither. Nullopt when the
// folder holds no such name.
std::optional<fs::path> ChildIgnoringCase(const fs::path& folder, const std::string& name, bool shortNames) {
    fs::path exact = folder / name;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (SameNameIgnoringCase(it->path().filename().string(), name)) return it->path();
    }
    if (!shortNames || !IsShortName(WideFromUtf8(name))) return std::nullopt;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::wstring longName = WideFromUtf8(it->path().filename().string());
        if (!IsShortName(longName) && SameNameIgnoringCase(Utf8FromWide(MakeShortName(longName)), name))
            return it->path();
    }
    return std::nullopt;
}

}  // namespace

Machine::Machine()
    : files_(std::make_unique<SimFiles>(*this)), desktop_(std::make_unique<SimDesktop>(*this)),
      registry_(std::make_unique<SimRegistry>(*this)), windowManager_(std::make_unique<SimWindowManager>(timers_)),
      icons_(std::make_unique<SimIcons>()), shell_(std::make_unique<SimShell>(*windowManager_, *icons_)),
      menus_(std::make_unique<SimMenus>(*windowManager_)), drawing_(std::make_unique<SimDrawing>(*windowManager_)),
      platform_(std::make_unique<platform::Platform>(platform::Platform{*files_, *desktop_, *registry_, timers_,
                                                                        resources_, *windowManager_, *shell_, *icons_,
                                                                        *menus_, *drawing_})) {
    icons_->SetSharedIcons([this](platform::IconHandle icon) { return resources_.IsSharedIcon(icon); });
}

Machine::~Machine() = default;

void Machine::MapDrive(char letter, const fs::path& hostFolder) {
    drives_[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] = hostFolder;
}

void Machine::SetCurrentDrive(char letter) {
    currentDrive_ = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

void Machine::SetCurrentDirectory(const std::string& windowsPath) {
    std::string path = windowsPath;
    if (path.size() >= 2 && path[1] == ':') {
        SetCurrentDrive(path[0]);
        path = path.substr(2);
    }
    currentDirectory_ = path;
}

void Machine::KeepNoShortNames(char letter) {
    withoutShortNames_.insert(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
}

void Machine::SetWindowsDirectory(const std::string& windowsPath) { windowsDirectory_ = WideFromAnsi(windowsPath); }

void Machine::SetModuleFileName(const std::string& windowsPath) { moduleFileName_ = WideFromAnsi(windowsPath); }

void Machine::SetListingOrder(ListingOrder order) { order_ = order; }

void Machine::SetAttributes(const std::string& windowsPath, uint32_t attributes) {
    if (auto r = Resolve(windowsPath)) attributes_[r->host] = attributes;
}

void Machine::MakeUnreadable(const std::string& windowsPath) {
    if (auto r = Resolve(windowsPath)) unreadable_.insert(r->host);
}

void Machine::MakeUncreatable(const std::string& windowsPath) {
    if (auto r = Resolve(windowsPath)) uncreatable_.insert(r->host);
}

void Machine::FillDiskAfter(uint64_t bytes) { freeSpace_ = bytes; }

void Machine::ClearFailures() {
    unreadable_.clear();
    uncreatable_.clear();
    freeSpace_.reset();
    hive_.ClearFailures();
}

std::optional<fs::path> Machine::HostPath(const std::string& windowsPath) const {
    auto r = Resolve(windowsPath);
    if (!r) return std::nullopt;
    return r->host;
}

std::optional<fs::path> Machine::HostPath(const std::wstring& windowsPath) const {
    auto r = Resolve(windowsPath);
    if (!r) return std::nullopt;
    return r->host;
}

// The set handed out stands in for the machine's own services wherever the
// machine gives them, so that the program and the test's host reach the same one.
platform::Files& Machine::files() { return handedOut_->files; }
platform::Desktop& Machine::desktop() { return handedOut_->desktop; }
platform::Registry& Machine::registry() { return handedOut_->registry; }
platform::Platform& Machine::platform() { return *handedOut_; }

// Resolves a path the way Windows does for this process: an optional drive
// letter (else the current drive), a relative path from the current folder on
// the current drive and from the root on any other,
// repeated separators taken as one, "." and ".." folded, names matched without
// regard to case and by short names too. UNC paths are not simulated. An
// ANSI path is the Unicode one its code page makes of it.
std::optional<Machine::Resolved> Machine::Resolve(const std::string& windowsPath) const {
    return Resolve(WideFromAnsi(windowsPath));
}

std::optional<Machine::Resolved> Machine::Resolve(const std::wstring& widePath) const {
    const std::string windowsPath = Utf8FromWide(widePath);
    if (windowsPath.size() >= 2 && (windowsPath[0] == '\\' || windowsPath[0] == '/') &&
        (windowsPath[1] == '\\' || windowsPath[1] == '/')) {
        return std::nullopt;
    }
    char drive = currentDrive_;
    std::string rest = windowsPath;
    if (windowsPath.size() >= 2 && windowsPath[1] == ':') {
        drive = static_cast<char>(std::toupper(static_cast<unsigned char>(windowsPath[0])));
        rest = windowsPath.substr(2);
    }
    const bool relative = rest.empty() || (rest[0] != '\\' && rest[0] != '/');
    if (relative && drive == currentDrive_) rest = Utf8FromAnsi(currentDirectory_) + "\\" + rest;
    auto root = drives_.find(drive);
    if (root == drives_.end()) return std::nullopt;

    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (char c : rest) {
        if (c == '\\' || c == '/') {
            flush();
        } else {
            part += c;
        }
    }
    flush();

    Resolved r;
    r.host = root->second;
    r.shortNames = withoutShortNames_.count(drive) == 0;
    // Below a name that isn't there nothing is, and the rest is taken as
    // written: a long folder list of missing folders costs no more lookups.
    bool missing = false;
    for (const auto& p : parts) {
        std::optional<fs::path> child;
        if (!missing) child = ChildIgnoringCase(r.host, p, r.shortNames);
        missing = !child;
        r.host = child ? *std::move(child) : r.host / p;
    }
    r.isDriveRoot = parts.empty();
    return r;
}

bool Machine::IsUnreadable(const fs::path& host) const { return unreadable_.count(host) != 0; }

bool Machine::IsUncreatable(const fs::path& host) const {
    return uncreatable_.count(host) != 0 || uncreatable_.count(host.parent_path()) != 0;
}

uint32_t Machine::ExtraAttributes(const fs::path& host) const {
    auto it = attributes_.find(host);
    return it == attributes_.end() ? 0 : it->second;
}

uint64_t Machine::ClaimSpace(uint64_t count) {
    uint64_t granted = count;
    if (freeSpace_) {
        granted = std::min(count, *freeSpace_);
        *freeSpace_ -= granted;
    }
    return granted;
}

bool Machine::SharingAllows(const fs::path& host, uint32_t access, uint32_t share) {
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) return true;
    openHandles_.erase(
        std::remove_if(openHandles_.begin(), openHandles_.end(), [](const auto& h) { return h.expired(); }),
        openHandles_.end());
    for (const auto& weak : openHandles_) {
        const auto h = weak.lock();
        if (h->device != st.st_dev || h->inode != st.st_ino) continue;
        if ((access & ~h->share) != 0 || (h->access & ~share) != 0) return false;
    }
    return true;
}

std::shared_ptr<Machine::OpenHandle> Machine::TrackHandle(int fd, uint32_t access, uint32_t share) {
    auto handle = std::make_shared<OpenHandle>();
    struct stat st;
    if (::fstat(fd, &st) == 0) {
        handle->device = static_cast<uint64_t>(st.st_dev);
        handle->inode = static_cast<uint64_t>(st.st_ino);
    }
    handle->access = access;
    handle->share = share;
    openHandles_.push_back(handle);
    return handle;
}

// The process's own machine: drive C: is the host's root, so that a host path
// such as /tmp/a.jpg names the same file (Windows takes "/" as a separator).
Machine& DefaultMachine() {
    static Machine machine;
    static bool mapped = [] {
        machine.MapDrive('C', "/");
        machine.SetCurrentDirectory("C:" + std::filesystem::current_path().string());
        return true;
    }();
    (void)mapped;
    return machine;
}

}  // namespace sim
