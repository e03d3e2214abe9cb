// A new file written beside its target and put in the target's place only
// once it is complete, so that a failure part-way never leaves a damaged target.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"

namespace engine {

class ReplacingFile {
public:
    // Removes what earlier replacements in the target's folder left behind
    // (a process ended part-way) and nobody has open, then makes the new
    // file. Raises EFCreateError (target) when it can't be made.
    ReplacingFile(platform::Files& files, std::string target);
    // Removes the new file unless it was committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Writes at an offset; false when the write failed (a full disk), after
    // which nothing more is written and the new file goes.
    bool WriteAt(uint64_t offset, const void* data, uint32_t count);

    // Puts the new file in the target's place. Raises EFCreateError (target)
    // when it can't be moved there; the target then keeps its old content.
    void Commit();

private:
    void Discard();

    platform::Files& files_;
    std::string target_;
    std::string temp_;
    std::unique_ptr<platform::File> file_;
    bool committed_ = false;
};

}  // namespace engine
