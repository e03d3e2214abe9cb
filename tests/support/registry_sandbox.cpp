// The redirection of HKEY_CURRENT_USER with RegOverridePredefKey.
// RegDeleteTreeA is a Vista function that the build's _WIN32_WINNT hides.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#include "tests/support/registry_sandbox.h"

#include <stdexcept>

namespace testing_support {
namespace {

const char kParent[] = "Software\\VelmoraTests";

class KeyHandle {
public:
    KeyHandle() = default;
    ~KeyHandle() {
        if (key_) RegCloseKey(key_);
    }
    KeyHandle(const KeyHandle&) = delete;
    KeyHandle& operator=(const KeyHandle&) = delete;
    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

}  // namespace

RegistrySandbox::RegistrySandbox() {
    static int serial = 0;
    path_ = std::string(kParent) + "\\" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial);
    // A key left by an earlier process of the same id, stopped before its clean-up.
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
    KeyHandle key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        key.out(), nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("can't create HKCU\\" + path_);
    // The override keeps a handle of its own, so ours may close.
    if (RegOverridePredefKey(HKEY_CURRENT_USER, key.get()) != ERROR_SUCCESS) {
        RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
        throw std::runtime_error("can't redirect HKEY_CURRENT_USER");
    }
}

RegistrySandbox::~RegistrySandbox() {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, kParent);  // fails, as it should, while another run holds a key there
}

std::shared_ptr<RegistrySandbox> RegistrySandbox::Shared() {
    static std::weak_ptr<RegistrySandbox> current;
    std::shared_ptr<RegistrySandbox> sandbox = current.lock();
    if (!sandbox) {
        sandbox = std::make_shared<RegistrySandbox>();
        current = sandbox;
    }
    return sandbox;
}

}  // namespace testing_support
