// File services of the simulated Windows, on host files under the mapped drives.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/sim/code_page.h"
#include "platform/sim/sim_services.h"

namespace fs = std::filesystem;

namespace sim {

// Friend access to the machine's private parts, kept in one place.
struct MachineAccess {
    // The count goes in as the bytes wanted and comes out as the bytes ClaimSpace gave. If 100 are
    // asked and 60 come back, count becomes 60 and the result is false.
    static bool Claim(Machine& m, uint64_t& count) {
        uint64_t asked = count;
        count = m.ClaimSpace(asked);
        return count == asked;
    }
};

namespace {

// Access asked and sharing allowed, in the bits of FILE_SHARE_READ,
// FILE_SHARE_WRITE and FILE_SHARE_DELETE.
constexpr uint32_t kRead = 1, kWrite = 2, kDelete = 4;

// Folds only a to z, whatever the locale. Bytes of a multi-byte UTF-8 character pass through
// unchanged, so accented letters still differ by case.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Wildcards as FindFirstFileA takes them: "*" any run, "?" any one character,
// without regard to case; "*.*" matches every name, with or without a dot.
bool MatchesMask(const std::string& name, const std::string& mask) {
    // The general matcher below would insist on a dot, so "README" would fail "*.*" without this
    // shortcut.
    if (mask == "*.*" || mask == "*") return true;
    // starM is the place of the last "*" in the mask, starN where its run begins in the name; npos
    // means no "*" has been met yet.
    size_t n = 0, m = 0, starM = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || Upper(mask[m]) == Upper(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            // The "*" first stands for an empty run. Both places are kept so that a later mismatch
            // can come back here.
            starM = m++;
            starN = n;
        } else if (starM != std::string::npos) {
            // On a mismatch the last "*" takes one more character and matching restarts just after
            // it. For "AAB" against "*AB", the second A fails against B, so the run grows to "A"
            // and "AB" then matches.
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    // The name is used up here, so anything left in the mask other than "*" is a mismatch: "AB"
    // passes "AB*" but fails "AB?".
    return m == mask.size();
}

// Splits "folder\mask" at its last separator; a bare "C:mask" keeps "C:".
void SplitMask(const std::string& path, std::string& folder, std::string& mask) {
    size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) {
        // Without a separator, "C:*.TXT" gives "C:" and "*.TXT"; with no drive either, the folder
        // is empty.
        size_t colon = (path.size() >= 2 && path[1] == ':') ? 2 : 0;
        folder = path.substr(0, colon);
        mask = path.substr(colon);
        return;
    }
    // The separator stays with the folder, so "C:\*.TXT" gives the root "C:\" and not "C:". A path
    // that ends in a separator gives an empty mask, which FindFirst refuses.
    folder = path.substr(0, cut + 1);
    mask = path.substr(cut + 1);
}

// Walks a snapshot that FindFirst has already filtered and sorted; files made or removed on the
// host afterwards don't change it.
class SimListing : public platform::DirectoryListing {
public:
    explicit SimListing(std::vector<platform::FindData> entries) : entries_(std::move(entries)) {}
    // At the end the caller's entry is left as it was, and further calls keep returning false.
    bool Next(platform::FindData& entry) override {
        if (next_ >= entries_.size()) return false;
        entry = entries_[next_++];
        return true;
    }

private:
    std::vector<platform::FindData> entries_;
    size_t next_ = 1;  // the first entry went back with FindFirst
};

// Owns the descriptor and closes it when destroyed. The sharing handle is a member, so it is let
// go only after the destructor's body has closed the descriptor. The machine is held by reference
// and must outlive the file.
class SimFile : public platform::File {
public:
    SimFile(Machine& m, int fd, std::shared_ptr<void> handle) : m_(m), fd_(fd), handle_(std::move(handle)) {}
    ~SimFile() override { ::close(fd_); }
    bool Size(uint64_t& size) override {
        struct stat st;
        if (::fstat(fd_, &st) != 0) return false;
        size = static_cast<uint64_t>(st.st_size);
        return true;
    }
    // The end of the file is a success with got at 0; only a failed read returns false, also with
    // got at 0.
    bool Read(void* buffer, uint32_t count, uint32_t& got) override {
        ssize_t n = ::read(fd_, buffer, count);
        got = n > 0 ? static_cast<uint32_t>(n) : 0;
        return n >= 0;
    }
    bool Seek(uint64_t offset) override {
        return ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(-1);
    }
    bool Write(const void* data, uint32_t count) override {
        uint64_t granted = count;
        // Space is claimed before anything is written, and a short grant is still used: if 1000 of
        // 4096 bytes are granted, those 1000 are written and the call returns false, as on a disk
        // that fills up.
        bool whole = MachineAccess::Claim(m_, granted);
        const char* p = static_cast<const char*>(data);
        while (granted > 0) {
            // The host may take fewer bytes than offered, so the loop goes on from where the last
            // write stopped.
            ssize_t n = ::write(fd_, p, granted);
            if (n <= 0) return false;
            p += n;
            granted -= static_cast<uint64_t>(n);
        }
        return whole;
    }

private:
    Machine& m_;
    int fd_;
    std::shared_ptr<void> handle_;  // keeps the handle in the machine's sharing check
};

// The ANSI file calls take a path of at most MAX_PATH - 1 characters: a longer
// one fails (ERROR_FILENAME_EXCED_RANGE) before anything is looked up, without
// the "\\?\" prefix or a long-path opt-in, neither of which Velmora uses.
// Wine lets one more character through, and doesn't check the second name of
// MoveFileExA at all.
bool TooLong(const std::string& path) { return path.size() >= static_cast<size_t>(platform::kMaxPath); }

// GetTempFileNameA refuses a folder that leaves no room within MAX_PATH for
// the "\PRE0000.TMP" it adds.
constexpr size_t kLongestTempFolder = platform::kMaxPath - 14;

// The error_code form makes a missing or unreachable path a plain false instead of an exception;
// IsRegularFile does the same.
bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool IsRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

std::wstring SimFiles::WindowsDirectory() {
    // GetWindowsDirectoryW fills a buffer of MAX_PATH characters.
    return m_.windowsDirectory_.substr(0, platform::kMaxPath - 1);
}

// A longer path comes back cut to MAX_PATH - 1 characters, not as a failure.
std::wstring SimFiles::ModuleFileName() { return m_.ModuleFileName().substr(0, platform::kMaxPath - 1); }

// Builds the whole listing at once. The first entry goes back in first, and the full list goes to
// SimListing, which starts at the second. An empty mask, an unreadable folder or no match gives
// null.
std::unique_ptr<platform::DirectoryListing> SimFiles::FindFirst(const std::string& path, platform::FindData& first) {
    if (TooLong(path)) return nullptr;
    std::string folder, mask;
    SplitMask(path, folder, mask);
    auto dir = m_.Resolve(folder);
    if (!dir || !IsFolder(dir->host) || m_.IsUnreadable(dir->host) || mask.empty()) return nullptr;

    // Every folder but a drive's root starts with its "." and ".." entries.
    std::vector<platform::FindData> entries;
    if (!dir->isDriveRoot) {
        entries.push_back({platform::kAttrDirectory, ".", true, {}});
        entries.push_back({platform::kAttrDirectory, "..", true, {}});
    }
    // From here on keys[i] belongs to entries[dots + i], so the loop must add to both lists or to
    // neither.
    const size_t dots = entries.size();
    std::vector<std::string> keys;  // upper-case names, for NTFS's order
    std::error_code ec;
    // A failed step also ends the loop; the check of ec after it then drops the partial list
    // instead of passing it off as complete.
    for (fs::directory_iterator it(dir->host, ec), end; !ec && it != end; it.increment(ec)) {
        const std::wstring longName = WideFromUtf8(it->path().filename().string());
        platform::AnsiText name = AnsiFromWide(longName);
        // The mask is tried on the ANSI form, the same text the entry hands back.
        if (!MatchesMask(name.text, mask)) continue;
        std::error_code typeError;
        uint32_t attributes = it->is_directory(typeError) ? platform::kAttrDirectory : platform::kAttrArchive;
        if (!m_.attributes_.empty()) attributes |= m_.ExtraAttributes(it->path());
        // Folding to upper case decides where "_" sorts: "aZb" comes before "a_b", since Z is 0x5A
        // and "_" is 0x5F. Lower-case keys would turn that round.
        keys.push_back(it->path().filename().string());
        for (char& c : keys.back()) c = Upper(c);
        platform::FindData entry{attributes, std::move(name.text), name.exact, {}};
        // The short name stays empty when the folder has none or when the long name already is
        // one.
        if (dir->shortNames && !IsShortName(longName)) entry.shortName = AnsiFromWide(MakeShortName(longName)).text;
        entries.push_back(std::move(entry));
    }
    if (ec) return nullptr;
    // Indexes are sorted rather than entries, so keys and entries stay in step. Names b, A, c give
    // the order 1, 0, 2.
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    // Only the indexes are reversed, so "." and ".." stay in front in either order.
    if (m_.order_ == ListingOrder::NameDescending) std::reverse(order.begin(), order.end());
    std::vector<platform::FindData> sorted(entries.begin(), entries.begin() + static_cast<long>(dots));
    sorted.reserve(entries.size());
    for (size_t i : order) sorted.push_back(std::move(entries[dots + i]));
    entries = std::move(sorted);
    // The dot entries meet the mask only now, because the offset dots had to hold until the sorted
    // list was built. "*.TXT" drops both, "*" keeps both.
    entries.erase(std::remove_if(entries.begin(), entries.begin() + static_cast<long>(dots),
                                 [&](const auto& e) { return !MatchesMask(e.name, mask); }),
                  entries.begin() + static_cast<long>(dots));
    if (entries.empty()) return nullptr;
    first = entries.front();
    return std::make_unique<SimListing>(std::move(entries));
}

std::unique_ptr<platform::File> SimFiles::OpenForReading(const std::string& path) {
    if (TooLong(path)) return nullptr;
    auto r = m_.Resolve(path);
    if (!r || m_.IsUnreadable(r->host) || !IsRegularFile(r->host)) return nullptr;
    // Asks to read while letting others only read. The same pair goes to TrackHandle, so the check
    // and the record must be changed together.
    if (!m_.SharingAllows(r->host, kRead, kRead)) return nullptr;
    int fd = ::open(r->host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::make_unique<SimFile>(m_, fd, m_.TrackHandle(fd, kRead, kRead));
}

std::unique_ptr<platform::File> SimFiles::Create(const std::string& path) {
    if (TooLong(path)) return nullptr;
    auto r = m_.Resolve(path);
    // An existing file may be replaced, but a folder may not, and the parent folder must already
    // exist.
    if (!r || r->isDriveRoot || m_.IsUncreatable(r->host) || m_.IsUnreadable(r->host) || IsFolder(r->host) ||
        !IsFolder(r->host.parent_path())) {
        return nullptr;
    }
    // This must come before the open: O_TRUNC empties an existing file at once, even one that
    // another handle holds.
    if (!m_.SharingAllows(r->host, kRead | kWrite, kDelete)) return nullptr;
    int fd = ::open(r->host.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    return std::make_unique<SimFile>(m_, fd, m_.TrackHandle(fd, kRead | kWrite, kDelete));
}

// Leaves an empty file behind and returns its name under the folder as the caller wrote it, not
// the host path. An empty string means failure.
std::string SimFiles::MakeTempFile(const std::string& folder, const std::string& prefix) {
    if (folder.size() > kLongestTempFolder) return std::string();
    auto dir = m_.Resolve(folder);
    if (!dir || !IsFolder(dir->host) || m_.IsUncreatable(dir->host / "x")) return std::string();
    std::string stem = prefix.substr(0, 3);
    for (int tries = 0; tries < 0x10000; ++tries) {
        char name[32];
        // The number isn't padded: prefix "abc" and counter 0x1F give "abc1F.TMP". With three
        // prefix characters and four digits at most, the name never exceeds 11 characters.
        std::snprintf(name, sizeof name, "%s%X.TMP", stem.c_str(), (++m_.tempCounter_) & 0xFFFF);
        fs::path host = dir->host / name;
        // O_EXCL makes the open fail if the name exists, so testing and creating are one step and
        // a taken number just leads to the next.
        int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) continue;
        ::close(fd);
        bool endsWithSeparator = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
        return folder + (endsWithSeparator ? "" : "\\") + name;
    }
    return std::string();
}

bool SimFiles::MoveReplacing(const std::string& from, const std::string& to) {
    if (TooLong(from) || TooLong(to)) return false;
    auto src = m_.Resolve(from);
    auto dst = m_.Resolve(to);
    // The source must be a regular file; the target may be missing or a file, but not a folder.
    if (!src || !dst || !IsRegularFile(src->host) || m_.IsUncreatable(dst->host) || m_.IsUnreadable(dst->host) ||
        IsFolder(dst->host)) {
        return false;
    }
    // Both names are opened for deletion: the file moved, and the one it replaces.
    const uint32_t any = kRead | kWrite | kDelete;
    if (!m_.SharingAllows(src->host, kDelete, any) || !m_.SharingAllows(dst->host, kDelete, any)) return false;
    std::error_code ec;
    // The host's rename puts the source in place of an existing target in one step; the target
    // isn't deleted first.
    fs::rename(src->host, dst->host, ec);
    return !ec;
}

bool SimFiles::Remove(const std::string& path) {
    if (TooLong(path)) return false;
    auto r = m_.Resolve(path);
    if (!r || !IsRegularFile(r->host) || m_.IsUnreadable(r->host)) return false;
    // Sharing everything means that other open handles don't block this by their access alone,
    // only by not sharing deletion. A file held by OpenForReading shares only reading, so it
    // stays.
    if (!m_.SharingAllows(r->host, kDelete, kRead | kWrite | kDelete)) return false;
    std::error_code ec;
    return fs::remove(r->host, ec);
}

bool SimFiles::RemoveUnused(const std::string& path) {
    if (TooLong(path)) return false;
    auto r = m_.Resolve(path);
    if (!r || !IsRegularFile(r->host) || m_.IsUnreadable(r->host)) return false;
    // Sharing nothing is the difference from Remove: a file still held by Create shares deletion,
    // which is enough for Remove, but its read and write access rules it out here.
    if (!m_.SharingAllows(r->host, kDelete, 0)) return false;
    std::error_code ec;
    return fs::remove(r->host, ec);
}

platform::AnsiText SimFiles::ToAnsi(const std::wstring& text) { return AnsiFromWide(text); }

// Each name of the path that isn't a short name already takes its short
// name; the drive and the separators stay as given.
std::wstring SimFiles::ShortPathName(const std::wstring& path) {
    auto whole = m_.Resolve(path);
    std::error_code ec;
    // The path must exist as a whole before any part is shortened; otherwise the result is empty.
    if (!whole || !fs::exists(whole->host, ec) || m_.IsUnreadable(whole->host)) return std::wstring();
    std::wstring out;
    size_t at = 0;
    if (path.size() >= 2 && path[1] == L':') {
        out = path.substr(0, 2);
        at = 2;
    }
    // sofar grows with the parts as given, while out takes the short ones. In "C:\Program Files"
    // the part between the colon and the separator is empty and passes unchanged.
    std::wstring sofar = out;
    while (at < path.size()) {
        const size_t end = path.find_first_of(L"\\/", at);
        const std::wstring part = path.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
        sofar += part;
        if (part.empty() || part == L"." || part == L".." || IsShortName(part) || !whole->shortNames) {
            out += part;
        } else {
            // The short name is made from the name on the host, not from the caller's spelling,
            // which may differ in case.
            auto host = m_.Resolve(sofar);
            out += host ? MakeShortName(WideFromUtf8(host->host.filename().string())) : part;
        }
        if (end == std::wstring::npos) break;
        out += path[end];
        sofar += path[end];
        at = end + 1;
    }
    return out;
}

}  // namespace sim
