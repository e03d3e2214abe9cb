// The file services Velmora asks of Windows: the Windows directory, directory
// enumeration, and the few file operations of the wallpaper pipeline.
// Each method is one Windows call (named beside it); paths are ANSI Windows
// paths, but for the few that take the names Windows keeps in Unicode.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// File attribute bits as Windows reports them (FILE_ATTRIBUTE_*).
enum : uint32_t {
    kAttrReadOnly = 0x01,
    kAttrHidden = 0x02,
    kAttrSystem = 0x04,
    kAttrVolumeLabel = 0x08,
    kAttrDirectory = 0x10,
    kAttrArchive = 0x20,
};

// Longest path Windows fills into a fixed buffer (MAX_PATH).
constexpr int kMaxPath = 260;

// A text Windows keeps in Unicode, in the process's ANSI code page.
struct AnsiText {
    std::string text;   // what has no ANSI form reads "?"
    bool exact = true;  // every character has its own form: the text names the same file
};

// One entry of a directory listing, as WIN32_FIND_DATAW carries it, its
// names in the ANSI code page.
struct FindData {
    uint32_t attributes = 0;
    std::string name;  // cFileName: the long name
    // False when the long name has characters with no ANSI form, or only a
    // look-alike one (a best fit, such as O for an omega): `name` then names
    // no file, or another one.
    bool nameIsExact = true;
    // cAlternateFileName: the short (8.3) name, which every ANSI call opens
    // the file by; empty when the long name is one already, when the volume
    // keeps none, or when it has no exact ANSI form itself.
    std::string shortName;
};

// An open find handle. Destroying it closes the enumeration (FindClose).
class DirectoryListing {
public:
    virtual ~DirectoryListing() = default;
    // FindNextFileA: false at the end of the listing.
    virtual bool Next(FindData& entry) = 0;
};

// An open file handle. Destroying it closes the handle (CloseHandle).
class File {
public:
    virtual ~File() = default;
    // GetFileSizeEx.
    virtual bool Size(uint64_t& size) = 0;
    // ReadFile: reads up to `count` bytes; `got` is 0 at the end of the file.
    virtual bool Read(void* buffer, uint32_t count, uint32_t& got) = 0;
    // SetFilePointerEx from the start of the file.
    virtual bool Seek(uint64_t offset) = 0;
    // WriteFile: true only when every byte was written.
    virtual bool Write(const void* data, uint32_t count) = 0;
};

class Files {
public:
    virtual ~Files() = default;

    // GetWindowsDirectoryW into a buffer of kMaxPath characters: the text up
    // to its first NUL, in Unicode (a per-user one, as a terminal server
    // gives older programs, lies under the user's profile).
    virtual std::wstring WindowsDirectory() = 0;

    // GetModuleFileNameW(NULL) into a buffer of kMaxPath characters: the
    // running program's own file, as Windows names it, in Unicode.
    virtual std::wstring ModuleFileName() = 0;

    // FindFirstFileW on the mask's Unicode form. Null when the enumeration
    // cannot start; otherwise `first` holds the first entry and the listing
    // yields the rest.
    virtual std::unique_ptr<DirectoryListing> FindFirst(const std::string& mask, FindData& first) = 0;

    // CreateFileA(GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING). Null on failure.
    virtual std::unique_ptr<File> OpenForReading(const std::string& path) = 0;

    // CreateFileA(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, CREATE_ALWAYS).
    // Null on failure. While it is open nobody else may read or write the
    // file, but it may be moved (by its opener too) and removed.
    virtual std::unique_ptr<File> Create(const std::string& path) = 0;

    // GetTempFileNameA(folder, prefix, 0): makes an empty file of a new name in
    // `folder` and returns its path; the empty text on failure.
    virtual std::string MakeTempFile(const std::string& folder, const std::string& prefix) = 0;

    // MoveFileExA(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH). A file
    // open with FILE_SHARE_DELETE moves with its handles still open.
    virtual bool MoveReplacing(const std::string& from, const std::string& to) = 0;

    // DeleteFileA.
    virtual bool Remove(const std::string& path) = 0;

    // CreateFileA(DELETE, no sharing, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE)
    // and CloseHandle: removes the file only when nobody has it open, whatever
    // their handle lets others do.
    virtual bool RemoveUnused(const std::string& path) = 0;

    // WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS) with its used-default flag.
    virtual AnsiText ToAnsi(const std::wstring& text) = 0;

    // GetShortPathNameW: the path with each name that has a short (8.3) form
    // in that form; empty when the path doesn't exist or can't be read.
    virtual std::wstring ShortPathName(const std::wstring& path) = 0;
};

// The backend's file services for this process, the same object as
// System().files, for a program that needs nothing else of Windows.
Files& SystemFiles();

}  // namespace platform
