// The file services on the real Windows API: ANSI forms, but for the listing,
// which reads names in Unicode to tell which of them the ANSI calls can carry.
#include "platform/win32/win32_platform.h"

#include <cstring>
#include <cwchar>

#include "platform/win32/handles.h"

namespace platform::win32 {
namespace {

// The Unicode text that an ANSI call makes of its ANSI argument.
std::wstring WideOf(const std::string& ansi) {
    if (ansi.empty()) return std::wstring();
    const int size = static_cast<int>(ansi.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, &wide[0], length);
    return wide;
}

// Without WC_NO_BEST_FIT_CHARS Windows writes a look-alike (O for an omega)
// and says nothing: a name that then opens another file. The flag makes those
// characters the default one and sets the flag that says so. The UTF-8 code
// page takes neither, and the trip back catches what a double-byte code page
// would still change.
AnsiText AnsiOf(const std::wstring& wide) {
    AnsiText out;
    if (wide.empty()) return out;
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int size = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
    out.text.assign(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), size, &out.text[0], length, nullptr,
                        utf8 ? nullptr : &usedDefault);
    out.exact = length > 0 && !usedDefault && WideOf(out.text) == wide;
    return out;
}

FindData FromFindData(const WIN32_FIND_DATAW& fd) {
    FindData entry;
    entry.attributes = fd.dwFileAttributes;
    AnsiText name = AnsiOf(std::wstring(fd.cFileName, wcsnlen(fd.cFileName, MAX_PATH)));
    entry.name = std::move(name.text);
    entry.nameIsExact = name.exact;
    const size_t shortLength = wcsnlen(fd.cAlternateFileName, sizeof fd.cAlternateFileName / sizeof(wchar_t));
    AnsiText shortName = AnsiOf(std::wstring(fd.cAlternateFileName, shortLength));
    if (shortName.exact) entry.shortName = std::move(shortName.text);
    return entry;
}

class Win32Listing : public DirectoryListing {
public:
    explicit Win32Listing(HANDLE h) : handle_(h) {}
    bool Next(FindData& entry) override {
        WIN32_FIND_DATAW fd;
        if (!FindNextFileW(handle_.get(), &fd)) return false;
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

std::wstring Win32Files::WindowsDirectory() {
    wchar_t buffer[kMaxPath + 1] = {};
    GetWindowsDirectoryW(buffer, kMaxPath);
    return buffer;
}

// The ANSI call would give a look-alike (L for an L with a stroke) where
// the code page lacks a character: a path that names no file.
std::wstring Win32Files::ModuleFileName() {
    wchar_t buffer[kMaxPath + 1] = {};
    GetModuleFileNameW(nullptr, buffer, kMaxPath);
    return buffer;
}

// FindFirstFileA refuses a mask of MAX_PATH characters or more before it
// looks anything up (ERROR_FILENAME_EXCED_RANGE); the Unicode call may take
// more (Wine's does), so the listing keeps the ANSI call's limit: a folder
// the ANSI calls can't reach lists nothing.
std::unique_ptr<DirectoryListing> Win32Files::FindFirst(const std::string& mask, FindData& first) {
    const std::wstring wideMask = WideOf(mask);
    if (wideMask.size() >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return nullptr;
    }
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(wideMask.c_str(), &fd);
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

AnsiText Win32Files::ToAnsi(const std::wstring& text) { return AnsiOf(text); }

std::wstring Win32Files::ShortPathName(const std::wstring& path) {
    const DWORD length = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (length == 0) return std::wstring();
    std::wstring shortPath(length, L'\0');
    const DWORD written = GetShortPathNameW(path.c_str(), &shortPath[0], length);
    if (written == 0 || written >= length) return std::wstring();
    shortPath.resize(written);
    return shortPath;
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
