#include "engine/replacing_file.h"

#include "vcl/exceptions.h"

namespace engine {
namespace {

// The folder part of a path, for the new file to sit on the same volume as
// its target (a move across volumes would be a copy again).
std::string FolderOf(const std::string& path) {
    size_t cut = path.find_last_of("\\/");
    if (cut != std::string::npos) return path.substr(0, cut + 1);
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    return ".";
}

}  // namespace

ReplacingFile::ReplacingFile(platform::Files& files, std::string target)
    : files_(files), target_(std::move(target)) {
    temp_ = files_.MakeTempFile(FolderOf(target_), "vlm");
    if (!temp_.empty()) file_ = files_.Create(temp_);
    if (!file_) state_ = State::CreateFailed;
}

ReplacingFile::~ReplacingFile() {
    if (state_ != State::Committed) Discard();
}

void ReplacingFile::WriteAt(uint64_t offset, const void* data, uint32_t count) {
    if (state_ != State::Writing) return;
    if (!file_->Seek(offset) || !file_->Write(data, count)) state_ = State::WriteFailed;
}

void ReplacingFile::Commit() {
    if (state_ == State::Writing) {
        file_.reset();  // Windows won't move a file that is still open
        if (files_.MoveReplacing(temp_, target_)) {
            state_ = State::Committed;
            return;
        }
        state_ = State::CreateFailed;
    }
    Discard();
    if (state_ == State::WriteFailed) throw vcl::EWriteError();
    throw vcl::EFCreateError(target_);
}

void ReplacingFile::Discard() {
    file_.reset();
    if (!temp_.empty()) files_.Remove(temp_);
    temp_.clear();
}

}  // namespace engine
