// The real Windows backend of the platform seam.
#pragma once

#include "platform/platform.h"

namespace platform::win32 {

// Reaches files, the desktop and the registry through three classes that declare no fields. What
// lasts between calls is in the hands of the caller: a DirectoryListing or File it owns through
// unique_ptr, or a RegKey it must close itself.
class Win32Files : public Files {
public:
    std::wstring WindowsDirectory() override;
    std::wstring ModuleFileName() override;
    std::unique_ptr<DirectoryListing> FindFirst(const std::string& mask, FindData& first) override;
    std::unique_ptr<File> OpenForReading(const std::string& path) override;
    std::unique_ptr<File> Create(const std::string& path) override;
    std::string MakeTempFile(const std::string& folder, const std::string& prefix) override;
    bool MoveReplacing(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    bool RemoveUnused(const std::string& path) override;
    AnsiText ToAnsi(const std::wstring& text) override;
    std::wstring ShortPathName(const std::wstring& path) override;
};

// Paths are narrow strings here, while some of Win32Files' are wide; ToAnsi leads from one to the
// other.
class Win32Desktop : public Desktop {
public:
    bool SetWallpaper(const std::string& path, uint32_t flags) override;
    int ScreenBitsPerPixel() override;
};

// Results are the registry's long codes, not bools, and an opened key comes back through the
// reference, so look at the code before using the key.
class Win32Registry : public Registry {
public:
    long CreateKey(RegKey parent, const std::string& subKey, uint32_t access, RegKey& key) override;
    long OpenKey(RegKey parent, const std::string& subKey, uint32_t access, RegKey& key) override;
    long QueryValue(RegKey key, const std::string& name, uint32_t* type, uint8_t* data, uint32_t* size) override;
    long QueryValueW(RegKey key, const std::string& name, uint32_t* type, uint8_t* data, uint32_t* size) override;
    long SetValue(RegKey key, const std::string& name, uint32_t type, const uint8_t* data, uint32_t size) override;
    long DeleteValue(RegKey key, const std::string& name) override;
    long CloseKey(RegKey key) override;
};

}  // namespace platform::win32
