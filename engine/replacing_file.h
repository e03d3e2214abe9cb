// A new file written beside its target and put in the target's place only
// once it is complete, so that a failure part-way never leaves a damaged target.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"

namespace engine {

class ReplacingFile {
public:
    ReplacingFile(platform::Files& files, std::string target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Writes at an offset. A failure is kept for Commit, so that a caller can
    // finish reading its input and report its own errors first.
    void WriteAt(uint64_t offset, const void* data, uint32_t count);

    // Puts the new file in the target's place. Raises EFCreateError (target)
    // when the file could not be made or moved, EWriteError when a write failed;
    // either way the target keeps its old content.
    void Commit();

private:
    enum class State { Writing, CreateFailed, WriteFailed, Committed };

    void Discard();

    platform::Files& files_;
    std::string target_;
    std::string temp_;
    std::unique_ptr<platform::File> file_;
    State state_ = State::Writing;
};

}  // namespace engine
