// The staging file's replacement: a "vlm" temporary file beside it, kept open until it
// takes its place, and the leftovers of conversions cut short removed first.
#include "engine/replacing_file.h"

#include <cctype>

#include "base/exceptions.h"

namespace engine {
namespace {

constexpr char kPrefix[] = "vlm";

// The folder part of a path, for the new file to sit on the same volume as
// its target (a move across volumes would be a copy again).
std::string FolderOf(const std::string& path) {
    size_t cut = path.find_last_of("\\/");
    if (cut != std::string::npos) return path.substr(0, cut + 1);
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    return ".";
}

std::string Joined(const std::string& folder, const std::string& name) {
    const bool separated = !folder.empty() && (folder.back() == '\\' || folder.back() == '/' || folder.back() == ':');
    return folder + (separated ? "" : "\\") + name;
}

// The names our new files have: GetTempFileNameA writes "vlm" and the number
// in hex without leading zeros, in upper case on Windows and in lower case
// under Wine, then ".tmp".
bool IsReplacementName(const std::string& name) {
    constexpr size_t kPrefixLength = sizeof kPrefix - 1;
    constexpr size_t kMaxDigits = 4;
    constexpr size_t kSuffixLength = 4;  // ".tmp"
    if (name.size() <= kPrefixLength + kSuffixLength || name.size() > kPrefixLength + kMaxDigits + kSuffixLength)
        return false;
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    for (size_t i = 0; i < kPrefixLength; ++i)
        if (lower(name[i]) != kPrefix[i]) return false;
    const size_t suffix = name.size() - kSuffixLength;
    for (size_t i = kPrefixLength; i < suffix; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    std::string tail;
    for (size_t i = suffix; i < name.size(); ++i) tail += lower(name[i]);
    return tail == ".tmp";
}

// A conversion cut short by the end of its process leaves its new file for
// ever. Another Velmora converting at this moment keeps its own file open from
// its making to its move, which makes it impossible to remove here.
void RemoveLeftovers(platform::Files& files, const std::string& folder) {
    platform::FindData entry;
    auto listing = files.FindFirst(Joined(folder, std::string(kPrefix) + "*.tmp"), entry);
    if (!listing) return;
    do {
        if ((entry.attributes & platform::kAttrDirectory) == 0 && IsReplacementName(entry.name))
            files.RemoveUnused(Joined(folder, entry.name));
    } while (listing->Next(entry));
}

}  // namespace

ReplacingFile::ReplacingFile(platform::Files& files, std::string target) : files_(files), target_(std::move(target)) {
    const std::string folder = FolderOf(target_);
    RemoveLeftovers(files_, folder);
    temp_ = files_.MakeTempFile(folder, kPrefix);
    // Opened once and kept open until it is in place, so that no other
    // instance takes it for a leftover.
    if (!temp_.empty()) file_ = files_.Create(temp_);
    if (!file_) {
        Discard();
        throw base::EFCreateError(target_);
    }
}

ReplacingFile::~ReplacingFile() {
    if (!committed_) Discard();
}

bool ReplacingFile::WriteAt(uint64_t offset, const void* data, uint32_t count) {
    if (!file_) return false;
    if (file_->Seek(offset) && file_->Write(data, count)) return true;
    Discard();
    return false;
}

// Moved while still open: the file is never without a handle until it is
// the target, and the desktop reads it only after the close.
void ReplacingFile::Commit() {
    if (file_ && files_.MoveReplacing(temp_, target_)) {
        file_.reset();
        committed_ = true;
        return;
    }
    Discard();
    throw base::EFCreateError(target_);
}

void ReplacingFile::Discard() {
    file_.reset();
    if (!temp_.empty()) files_.Remove(temp_);
    temp_.clear();
}

}  // namespace engine
