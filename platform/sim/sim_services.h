// The simulated machine's implementations of the platform services.
#pragma once

#include "platform/sim/machine.h"

namespace sim {

class SimFiles : public platform::Files {
public:
    explicit SimFiles(Machine& m) : m_(m) {}
    std::string WindowsDirectory() override;
    std::unique_ptr<platform::DirectoryListing> FindFirst(const std::string& mask,
                                                          platform::FindData& first) override;
    std::unique_ptr<platform::File> OpenForReading(const std::string& path) override;
    std::unique_ptr<platform::File> Create(const std::string& path) override;
    std::string MakeTempFile(const std::string& folder, const std::string& prefix) override;
    bool Copy(const std::string& from, const std::string& to, bool failIfExists) override;
    bool MoveReplacing(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;

private:
    Machine& m_;
};

class SimDesktop : public platform::Desktop {
public:
    explicit SimDesktop(Machine& m) : m_(m) {}
    bool SetWallpaper(const std::string& path, uint32_t flags) override;
    int ScreenBitsPerPixel() override;

private:
    Machine& m_;
};

}  // namespace sim
