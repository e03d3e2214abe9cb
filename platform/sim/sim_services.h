// The simulated machine's implementations of the platform services.
#pragma once

#include "platform/sim/machine.h"

namespace sim {

// Implements the platform's file, desktop and registry interfaces on top of a simulated machine.
// Each service holds nothing but a reference to the machine it was built with, so services built
// on the same one work on the same state. The machine must outlive them.
class SimFiles : public platform::Files {
public:
    explicit SimFiles(Machine& m) : m_(m) {}
    std::wstring WindowsDirectory() override;
    std::wstring ModuleFileName() override;
    // The returned listing belongs to the caller, while `first` is filled through the reference.
    std::unique_ptr<platform::DirectoryListing> FindFirst(const std::string& mask, platform::FindData& first) override;
    std::unique_ptr<platform::File> OpenForReading(const std::string& path) override;
    std::unique_ptr<platform::File> Create(const std::string& path) override;
    std::string MakeTempFile(const std::string& folder, const std::string& prefix) override;
    bool MoveReplacing(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    bool RemoveUnused(const std::string& path) override;
    platform::AnsiText ToAnsi(const std::wstring& text) override;
    std::wstring ShortPathName(const std::wstring& path) override;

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

// Keeps no keys or values itself: each call goes to the hive of the machine, which also hands out
// and closes the keys.
class SimRegistry : public platform::Registry {
public:
    explicit SimRegistry(Machine& m) : m_(m) {}
    // Differs from OpenKey just in the flag passed to the hive's Open: true here, false there.
    long CreateKey(platform::RegKey parent, const std::string& subKey, uint32_t access, platform::RegKey& key) override;
    long OpenKey(platform::RegKey parent, const std::string& subKey, uint32_t access, platform::RegKey& key) override;
    // `size` counts bytes, not characters, here as in QueryValue: in, the room in `data`; out, the
    // length of the converted value.
    long QueryValueW(platform::RegKey key, const std::string& name, uint32_t* type, uint8_t* data,
                     uint32_t* size) override;
    long QueryValue(platform::RegKey key, const std::string& name, uint32_t* type, uint8_t* data,
                    uint32_t* size) override;
    // Null `data` is accepted only with a `size` of zero; otherwise the call fails before it
    // reaches the hive.
    long SetValue(platform::RegKey key, const std::string& name, uint32_t type, const uint8_t* data,
                  uint32_t size) override;
    long DeleteValue(platform::RegKey key, const std::string& name) override;
    long CloseKey(platform::RegKey key) override;

private:
    // RegQueryValueEx's buffer rules, for either character set.
    static long Answer(const RegValue& value, uint32_t* type, uint8_t* data, uint32_t* size);
    Machine& m_;
};

}  // namespace sim
