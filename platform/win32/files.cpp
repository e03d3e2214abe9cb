// The file services on the real Windows API (ANSI forms throughout).
#include "platform/win32/win32_platform.h"

#include <cstring>

#include "platform/win32/handles.h"

namespace platform::win32 {
namespace {

FindData FromFindData(const WIN32_FIND_DATAA& fd) {
    FindData entry;
    entry.attributes = fd.dwFileAttributes;
    // A name whose ANSI form fills cFileName comes back cut and without its
    // NUL (Wine cuts it so): 255 characters take up to 510 bytes in a
    // double-byte code page.
    entry.name.assign(fd.cFileName, strnlen(fd.cFileName, sizeof fd.cFileName));
    return entry;
}

class Win32Listing : public DirectoryListing {
public:
    explicit Win32Listing(HANDLE h) : handle_(h) {}
    bool Next(FindData& entry) override {
        WIN32_FIND_DATAA fd;
        if (!FindNextFileA(handle_.get(), &fd)) return false;
        entry = FromFindData(fd);
        return true;
    }

private:
    FindHandle handle_;
};

class Win32File : public File {
public:
    explicit Win32File(HANDLE h) : handle_(h) {}
    bool Size(uint64_t& size) override {
        LARGE_INTEGER li;
        if (!GetFileSizeEx(handle_.get(), &li)) return false;
        size = static_cast<uint64_t>(li.QuadPart);
        return true;
    }
    bool Read(void* buffer, uint32_t count, uint32_t& got) override {
        DWORD n = 0;
        BOOL ok = ReadFile(handle_.get(), buffer, count, &n, nullptr);
        got = n;
        return ok != FALSE;
    }
    bool Seek(uint64_t offset) override {
        LARGE_INTEGER li;
        li.QuadPart = static_cast<LONGLONG>(offset);
        return SetFilePointerEx(handle_.get(), li, nullptr, FILE_BEGIN) != FALSE;
    }
    bool Write(const void* data, uint32_t count) override {
        DWORD n = 0;
        return WriteFile(handle_.get(), data, count, &n, nullptr) && n == count;
    }

private:
    FileHandle handle_;
};

std::unique_ptr<File> Wrap(HANDLE h) {
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<Win32File>(h);
}

}  // namespace

std::string Win32Files::WindowsDirectory() {
    char buffer[kMaxPath + 1] = {};
    GetWindowsDirectoryA(buffer, kMaxPath);
    return buffer;
}

std::string Win32Files::ModuleFileName() {
    char buffer[kMaxPath + 1] = {};
    GetModuleFileNameA(nullptr, buffer, kMaxPath);
    return buffer;
}

std::unique_ptr<DirectoryListing> Win32Files::FindFirst(const std::string& mask, FindData& first) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(mask.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    first = FromFindData(fd);
    return std::make_unique<Win32Listing>(h);
}

std::unique_ptr<File> Win32Files::OpenForReading(const std::string& path) {
    return Wrap(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr));
}

std::unique_ptr<File> Win32Files::Create(const std::string& path) {
    return Wrap(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::string Win32Files::MakeTempFile(const std::string& folder, const std::string& prefix) {
    char buffer[kMaxPath + 1] = {};
    if (GetTempFileNameA(folder.c_str(), prefix.c_str(), 0, buffer) == 0) return std::string();
    return buffer;
}

bool Win32Files::MoveReplacing(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

bool Win32Files::Remove(const std::string& path) { return DeleteFileA(path.c_str()) != FALSE; }

// Asking to share nothing fails while any other handle is open, so the check
// and the removal are one step: no one can open the file in between.
bool Win32Files::RemoveUnused(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    return CloseHandle(h) != FALSE;
}

}  // namespace platform::win32

namespace platform {

// Apart from System(), so that a program linking only this file loads no
// window DLLs: under Wine, loading user32 starts the desktop process when none
// is running, which costs a command-line tool more than its work.
Files& SystemFiles() {
    static win32::Win32Files files;
    return files;
}

}  // namespace platform
