// A path's extension, and a file read into memory a megabyte at a time, whole
// or where it is asked for; a file larger than kMaxWholeFile is refused as out
// of resources, never read.
#include "base/file_utils.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "base/exceptions.h"

namespace base {

std::string ExtractFileExt(const std::string& path) {
    const size_t last = path.find_last_of(".\\:");
    if (last == std::string::npos || path[last] != '.') return std::string();
    return path.substr(last);
}

std::string ReadWholeFile(const std::string& path, platform::Files& files) {
    FileSource file(path, files);
    std::string data;
    try {
        data.resize(static_cast<size_t>(file.Size()));
    } catch (const std::bad_alloc&) {
        throw EOutOfResources();
    } catch (const std::length_error&) {
        throw EOutOfResources();
    }
    data.resize(file.ReadAt(0, data.data(), data.size()));
    return data;
}

size_t StringSource::ReadAt(uint64_t offset, void* to, size_t count) {
    if (offset >= bytes_.size()) return 0;
    const size_t n = std::min<size_t>(count, bytes_.size() - static_cast<size_t>(offset));
    std::memcpy(to, bytes_.data() + offset, n);
    return n;
}

FileSource::FileSource(const std::string& path, platform::Files& files) : file_(files.OpenForReading(path)) {
    if (!file_) throw EFOpenError(path);
    if (!file_->Size(size_)) throw EReadError();
    // Checked in 64 bits: a 32-bit size_t would take a file of 4 GiB and
    // more for its size modulo 4 GiB.
    if (size_ > kMaxWholeFile) throw EOutOfResources();
}

// A megabyte a call at most, as ReadFile takes 32-bit counts; a read that
// starts where the last one ended needs no move.
size_t FileSource::ReadAt(uint64_t offset, void* to, size_t count) {
    if (offset != position_) {
        if (!file_->Seek(offset)) throw EReadError();
        position_ = offset;
    }
    auto* bytes = static_cast<char*>(to);
    size_t done = 0;
    while (done < count) {
        const auto want = static_cast<uint32_t>(std::min<size_t>(count - done, 1u << 20));
        uint32_t got = 0;
        if (!file_->Read(bytes + done, want, got)) throw EReadError();
        if (got == 0) break;  // the file shrank meanwhile
        done += got;
        position_ += got;
    }
    return done;
}

}  // namespace base
