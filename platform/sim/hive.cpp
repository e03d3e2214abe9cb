// Keys, values, handles and failure switches of the simulated registry.
#include "platform/sim/hive.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/sim/code_page.h"

namespace sim {

// A key is shared by its parent and by the handles open on it, so it can outlive its removal from
// the tree; deleted then tells those handles that it is gone.
struct Hive::Key {
    std::map<std::string, KeyPtr, NoCase> subKeys;
    // A name keeps the case it was first written with, as on Windows.
    std::map<std::string, RegValue, NoCase> values;
    // These names compare without case, like the values they block.
    std::set<std::string, NoCase> refusedValues;
    bool deleted = false;
    bool denyFullAccess = false;
    bool refuseWrites = false;
};

namespace {

// "A\B" to {"A", "B"}; Windows skips doubled and trailing separators.
std::vector<std::string> Split(const std::string& path) {
    // "\A\\B\" also gives {"A", "B"}. An empty path gives no parts, which the callers take as the
    // starting key itself.
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c != '\\') {
            part += c;
        } else if (!part.empty()) {
            parts.push_back(part);
            part.clear();
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// One bit outside kKeyRead is enough; an access of 0 doesn't count.
bool AsksMoreThanReading(uint32_t access) { return (access & ~platform::kKeyRead) != 0; }

}  // namespace

// Names that differ only in case are equal to the maps, so "Run" and "RUN" share one entry. The
// characters are taken as unsigned because toupper is undefined for negative values.
bool Hive::NoCase::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::toupper(x) < std::toupper(y);
    });
}

Hive::Hive() : root_(std::make_shared<Key>()) {}

Hive::~Hive() = default;

// Walks from the root and returns null at the first missing part. The pointer is borrowed from the
// tree, so it mustn't be kept across a DeleteKey.
Hive::Key* Hive::Find(const std::string& keyPath) const {
    Key* key = root_.get();
    for (const auto& part : Split(keyPath)) {
        auto it = key->subKeys.find(part);
        if (it == key->subKeys.end()) return nullptr;
        key = it->second.get();
    }
    return key;
}

Hive::Key& Hive::Make(const std::string& keyPath) {
    Key* key = root_.get();
    for (const auto& part : Split(keyPath)) {
        // The lookup adds an empty pointer for a new name, and the reference lets the next line
        // fill it in place.
        KeyPtr& child = key->subKeys[part];
        if (!child) child = std::make_shared<Key>();
        key = child.get();
    }
    return *key;
}

void Hive::SetValue(const std::string& keyPath, const std::string& name, uint32_t type, std::string bytes) {
    // Writing by path goes round the handles and the failure switches, so a test can set up a
    // value that Put would refuse.
    Make(keyPath).values[name] = RegValue{type, std::move(bytes), false};
}

void Hive::SetString(const std::string& keyPath, const std::string& name, const std::string& text) {
    // The terminator is part of the stored data: "abc" takes 4 bytes.
    SetValue(keyPath, name, platform::kRegSz, text + '\0');
}

void Hive::SetWideString(const std::string& keyPath, const std::string& name, const std::wstring& text) {
    // The terminator is added before encoding, so it takes two bytes: "ab" is stored as 6.
    Make(keyPath).values[name] = RegValue{platform::kRegSz, Utf16Le(text + L'\0'), true};
}

void Hive::SetDword(const std::string& keyPath, const std::string& name, uint32_t value) {
    std::string bytes(4, '\0');
    // Lowest byte first, whatever the host's order: 0x12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
    SetValue(keyPath, name, platform::kRegDword, bytes);
}

std::optional<RegValue> Hive::Value(const std::string& keyPath, const std::string& name) const {
    const Key* key = Find(keyPath);
    if (!key) return std::nullopt;
    auto it = key->values.find(name);
    if (it == key->values.end()) return std::nullopt;
    return it->second;
}

// The names come in the map's caseless order. A missing key and a key without values both give an
// empty list.
std::vector<std::string> Hive::ValueNames(const std::string& keyPath) const {
    std::vector<std::string> names;
    if (const Key* key = Find(keyPath)) {
        for (const auto& entry : key->values) names.push_back(entry.first);
    }
    return names;
}

bool Hive::KeyExists(const std::string& keyPath) const { return Find(keyPath) != nullptr; }

void Hive::DeleteKey(const std::string& keyPath) {
    std::vector<std::string> parts = Split(keyPath);
    if (parts.empty()) return;  // HKEY_CURRENT_USER itself stays
    const std::string last = parts.back();
    parts.pop_back();
    Key* parent = root_.get();
    for (const auto& part : parts) {
        auto it = parent->subKeys.find(part);
        if (it == parent->subKeys.end()) return;
        parent = it->second.get();
    }
    auto it = parent->subKeys.find(last);
    if (it == parent->subKeys.end()) return;
    // The whole subtree is marked, not just the top key, since handles may be open on keys below
    // it and reach them without passing the parent.
    std::vector<Key*> doomed{it->second.get()};
    while (!doomed.empty()) {
        Key* key = doomed.back();
        doomed.pop_back();
        key->deleted = true;
        for (auto& child : key->subKeys) doomed.push_back(child.second.get());
    }
    // Erased last: the walk uses plain pointers, and this entry may be all that keeps those keys
    // alive.
    parent->subKeys.erase(it);
}

// Setting a failure switch creates the key if it is missing, so the key then exists for the
// program too.
void Hive::DenyFullAccess(const std::string& keyPath) { Make(keyPath).denyFullAccess = true; }

void Hive::RefuseWrites(const std::string& keyPath) { Make(keyPath).refuseWrites = true; }

void Hive::RefuseWritesOf(const std::string& keyPath, const std::string& name) {
    Make(keyPath).refusedValues.insert(name);
}

void Hive::ClearFailures() {
    // Visits the keys still in the tree. Deleted keys that are held open aren't reached, but
    // Resolve refuses their handles anyway.
    std::vector<Key*> keys{root_.get()};
    while (!keys.empty()) {
        Key* key = keys.back();
        keys.pop_back();
        key->denyFullAccess = false;
        key->refuseWrites = false;
        key->refusedValues.clear();
        for (auto& child : key->subKeys) keys.push_back(child.second.get());
    }
}

// Turns a handle into its key for the calls below, and sets key only on success. The callers test
// the result as a truth value, which relies on success being 0.
long Hive::Resolve(platform::RegKey handle, KeyPtr& key) const {
    if (handle == platform::kHkeyCurrentUser) {
        key = root_;
        return platform::kErrorSuccess;
    }
    auto it = handles_.find(handle);
    if (it == handles_.end()) return platform::kErrorInvalidHandle;
    if (it->second->deleted) return kErrorKeyDeleted;
    key = it->second;
    return platform::kErrorSuccess;
}

long Hive::Open(platform::RegKey parent, const std::string& subKey, bool create, uint32_t access,
                platform::RegKey& key) {
    // Cleared first, so every failure below leaves the caller with 0 and not an old handle.
    key = 0;
    KeyPtr at;
    if (long rc = Resolve(parent, at)) return rc;
    // Split would silently skip a leading separator, so it has to be refused before the path is
    // split.
    if (!subKey.empty() && subKey[0] == '\\') return kErrorBadPathname;
    const std::vector<std::string> parts = Split(subKey);
    // Opening the root by an empty path gives back the root itself.
    if (parts.empty() && parent == platform::kHkeyCurrentUser && !create) {
        key = parent;
        return platform::kErrorSuccess;
    }
    for (const auto& part : parts) {
        auto it = at->subKeys.find(part);
        if (it != at->subKeys.end()) {
            at = it->second;
        } else if (create) {
            // Missing keys are made one by one along the path, so "A\B\C" creates up to three.
            at = at->subKeys[part] = std::make_shared<Key>();
        } else {
            return platform::kErrorFileNotFound;
        }
    }
    // Only the key reached is tested, not the ones passed on the way; an open for reading alone
    // still succeeds.
    if (at->denyFullAccess && AsksMoreThanReading(access)) return platform::kErrorAccessDenied;
    // Each open gets a number of its own, even for a key already open, and closing one handle
    // leaves the others valid.
    key = nextHandle_;
    nextHandle_ += 4;
    handles_[key] = at;
    return platform::kErrorSuccess;
}

long Hive::Close(platform::RegKey key) {
    // The predefined root handle is never in handles_, so closing it succeeds and changes nothing.
    if (key == platform::kHkeyCurrentUser) return platform::kErrorSuccess;
    // A handle to a deleted key still closes.
    return handles_.erase(key) ? platform::kErrorSuccess : platform::kErrorInvalidHandle;
}

long Hive::Get(platform::RegKey key, const std::string& name, RegValue& value) const {
    KeyPtr at;
    if (long rc = Resolve(key, at)) return rc;
    auto it = at->values.find(name);
    if (it == at->values.end()) return platform::kErrorFileNotFound;
    value = it->second;
    return platform::kErrorSuccess;
}

long Hive::Put(platform::RegKey key, const std::string& name, RegValue value) {
    KeyPtr at;
    if (long rc = Resolve(key, at)) return rc;
    // Both refusals come before the write, so a refused value keeps its old data.
    if (at->refuseWrites || at->refusedValues.count(name)) return platform::kErrorAccessDenied;
    at->values[name] = std::move(value);
    return platform::kErrorSuccess;
}

long Hive::Erase(platform::RegKey key, const std::string& name) {
    KeyPtr at;
    if (long rc = Resolve(key, at)) return rc;
    // erase returns how many entries it removed, so 0 means there was no such value.
    return at->values.erase(name) ? platform::kErrorSuccess : platform::kErrorFileNotFound;
}

}  // namespace sim
