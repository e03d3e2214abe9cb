// A throwaway key that stands in for HKEY_CURRENT_USER in this process, so
// that tests on the real Windows never touch the user's own settings.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace testing_support {

class RegistrySandbox {
public:
    // Makes HKCU\Software\VelmoraTests\<pid>-<n> and points HKEY_CURRENT_USER at it.
    RegistrySandbox();
    // Points HKEY_CURRENT_USER back at the user's key and deletes the throwaway one.
    ~RegistrySandbox();
    RegistrySandbox(const RegistrySandbox&) = delete;
    RegistrySandbox& operator=(const RegistrySandbox&) = delete;

    // The throwaway key's path under the user's real HKEY_CURRENT_USER.
    const std::string& Path() const { return path_; }

    // The sandbox in force, made when none is: test hosts alive at the same
    // time share one, since the redirection is process-wide.
    static std::shared_ptr<RegistrySandbox> Shared();

private:
    std::string path_;
};

}  // namespace testing_support
