// A path's extension, and a whole file read into memory a megabyte at a time;
// a file larger than kMaxWholeFile is refused as out of resources, never read.
#include "base/file_utils.h"

#include <algorithm>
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
    auto file = files.OpenForReading(path);
    if (!file) throw EFOpenError(path);
    uint64_t size = 0;
    if (!file->Size(size)) throw EReadError();
    // Checked in 64 bits: a 32-bit size_t would take a file of 4 GiB and
    // more for its size modulo 4 GiB, and read that much of it.
    if (size > kMaxWholeFile) throw EOutOfResources();
    std::string data;
    try {
        data.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        throw EOutOfResources();
    } catch (const std::length_error&) {
        throw EOutOfResources();
    }
    size_t done = 0;
    while (done < data.size()) {
        const auto want = static_cast<uint32_t>(std::min<size_t>(data.size() - done, 1u << 20));
        uint32_t got = 0;
        if (!file->Read(&data[done], want, got)) throw EReadError();
        if (got == 0) break;  // the file shrank meanwhile
        done += got;
    }
    data.resize(done);
    return data;
}

}  // namespace base
