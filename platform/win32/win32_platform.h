// The real Windows backend of the platform seam.
#pragma once

#include "platform/platform.h"

namespace platform::win32 {

class Win32Files : public Files {
public:
    std::string WindowsDirectory() override;
    std::unique_ptr<DirectoryListing> FindFirst(const std::string& mask, FindData& first) override;
    std::unique_ptr<File> OpenForReading(const std::string& path) override;
    std::unique_ptr<File> Create(const std::string& path) override;
    std::string MakeTempFile(const std::string& folder, const std::string& prefix) override;
    bool Copy(const std::string& from, const std::string& to, bool failIfExists) override;
    bool MoveReplacing(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
};

class Win32Desktop : public Desktop {
public:
    bool SetWallpaper(const std::string& path, uint32_t flags) override;
    int ScreenBitsPerPixel() override;
};

}  // namespace platform::win32
