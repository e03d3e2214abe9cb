// The library's file-name and file-reading helpers shared by the pictures
// and the conversion: a file read whole, or read where it is asked for, a
// block at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/files.h"

namespace base {

// The extension of a path: the text from its last "." to the end, dot
// included, provided no "\" or ":" follows that dot; the empty text otherwise.
std::string ExtractFileExt(const std::string& path);

// The largest file ReadWholeFile takes: 2 GiB less a byte, more than a
// 32-bit process can hold in one piece, so the same on every build.
constexpr uint64_t kMaxWholeFile = 0x7FFFFFFF;

// The whole file, opened for reading with others allowed to read. Raises
// EFOpenError when it can't be opened, EReadError when reading fails, and
// EOutOfResources, before anything is allocated, when it is larger than
// kMaxWholeFile or can't be held in memory.
std::string ReadWholeFile(const std::string& path, platform::Files& files);

// Bytes read where they lie, as much at a time as the reader asks: a file
// that need not be held whole, or bytes already in memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // How many bytes there are: a file's size as it was opened.
    virtual uint64_t Size() const = 0;
    // Up to `count` bytes from `offset` into `to`, and how many: fewer only
    // where the bytes end (a file that shrank since it was opened reads
    // short, as ReadWholeFile has it).
    virtual size_t ReadAt(uint64_t offset, void* to, size_t count) = 0;
};

// Bytes held elsewhere, which must outlive the source.
class StringSource : public ByteSource {
public:
    explicit StringSource(const std::string& bytes) : bytes_(bytes) {}
    uint64_t Size() const override { return bytes_.size(); }
    size_t ReadAt(uint64_t offset, void* to, size_t count) override;

private:
    const std::string& bytes_;
};

// A file opened as ReadWholeFile opens it, with its errors: EFOpenError when
// it can't be opened, EOutOfResources when it is larger than kMaxWholeFile,
// EReadError when its size can't be had or a read (or a move to where it
// reads) fails. The file is closed when the source goes.
class FileSource : public ByteSource {
public:
    FileSource(const std::string& path, platform::Files& files);
    uint64_t Size() const override { return size_; }
    size_t ReadAt(uint64_t offset, void* to, size_t count) override;

private:
    std::unique_ptr<platform::File> file_;
    uint64_t size_ = 0;
    uint64_t position_ = 0;  // where the next read starts without a seek
};

}  // namespace base
