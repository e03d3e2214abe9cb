// Any bytes of any value type as the program's settings, read back at start.
//
// Input: byte 0 is the type of "liste", byte 1 the type of "duree" (0xFF: no
// such value), byte 2 the length of "duree" (0 to 8 bytes), then those bytes,
// then the rest of the input as the bytes of "liste".
//
// Reading either loads every entry of a text value, nothing trimmed or dropped,
// with an interval in 1..120, or raises the registry's error with the folder
// list as it was; what was loaded saves and reads back the same; no key handle
// is left open.
#include <algorithm>
#include <vector>

#include "base/registry.h"
#include "engine/lists.h"
#include "platform/sim/machine.h"
#include "settings/settings.h"
#include "tests/fuzz/fuzz_check.h"

using fuzzing::Broken;
using fuzzing::Check;

namespace {

constexpr char kKey[] = "Software\\Velmora";
const std::vector<std::string> kOldFolders = {"C:\\before"};
constexpr int kOldMinutes = -7;

struct Input {
    uint32_t listeType = 0;
    bool hasDuree = false;
    uint32_t dureeType = 0;
    std::string duree;
    std::string liste;
};

Input Parse(const uint8_t* data, size_t size) {
    Input in;
    size_t at = 0;
    auto next = [&] { return at < size ? data[at++] : 0; };
    in.listeType = next();
    const uint8_t dureeType = at < size ? data[at++] : 0xFF;
    in.hasDuree = dureeType != 0xFF;
    in.dureeType = dureeType;
    const size_t dureeLength = std::min<size_t>(next() % 9, size - std::min(at, size));
    in.duree.assign(reinterpret_cast<const char*>(data + at), dureeLength);
    at += dureeLength;
    in.liste.assign(reinterpret_cast<const char*>(data + std::min(at, size)), size - std::min(at, size));
    return in;
}

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// Every character but the breaks is in some entry, in order; entries hold no
// break; one entry ends at each CR, LF or CR LF, plus one for text after the last.
void CheckEntries(const std::string& text, const std::vector<std::string>& entries) {
    std::string kept, joined;
    size_t breaks = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsBreak(text[i])) {
            kept += text[i];
        } else if (!(text[i] == '\n' && i > 0 && text[i - 1] == '\r')) {
            ++breaks;
        }
    }
    for (const auto& e : entries) {
        Check(std::none_of(e.begin(), e.end(), IsBreak), "an entry holds a line break");
        joined += e;
    }
    Check(joined == kept, "characters kept, in order");
    const bool tail = !text.empty() && !IsBreak(text.back());
    Check(entries.size() == breaks + (tail ? 1 : 0), "one entry per line");
}

// The interval as Windows hands a REG_DWORD of at most four bytes over.
int ExpectedMinutes(const std::string& bytes) {
    uint32_t value = 0;
    for (size_t i = 0; i < bytes.size(); ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 8 * i;
    return std::clamp(static_cast<int>(static_cast<int32_t>(value)), 1, 120);
}

// Text that an ANSI call wrote reads back whole through the Unicode call:
// every byte of the code page has its character.
void NoUnusableFolder(const engine::EUnusableFolder&) { Broken("an entry written in ANSI came back unusable"); }

sim::Machine& TheMachine() {
    static sim::Machine machine;
    return machine;
}

void RoundTrip(sim::Machine& machine, const std::vector<std::string>& folders, int minutes) {
    engine::MemoryFolderList saved(folders);
    settings::SaveSettings(saved, minutes, machine.registry());
    engine::MemoryFolderList again;
    int minutesAgain = 0;
    settings::LoadSettings(again, minutesAgain, machine.registry(), machine.files(), NoUnusableFolder);
    Check(again.entries() == folders && minutesAgain == minutes, "what was loaded saves and reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Input in = Parse(data, size);
    sim::Machine& machine = TheMachine();
    machine.hive().DeleteKey(kKey);
    machine.hive().SetValue(kKey, "liste", in.listeType, in.liste);
    if (in.hasDuree) machine.hive().SetValue(kKey, "duree", in.dureeType, in.duree);

    const bool listeIsText =
        in.liste.empty() || in.listeType == platform::kRegSz || in.listeType == platform::kRegExpandSz;
    const bool dureeReads = in.hasDuree && in.dureeType == platform::kRegDword && in.duree.size() <= 4;
    const std::string text = in.liste.substr(0, in.liste.find('\0'));

    engine::MemoryFolderList folders(kOldFolders);
    int minutes = kOldMinutes;
    try {
        settings::LoadSettings(folders, minutes, machine.registry(), machine.files(), NoUnusableFolder);
        Check(listeIsText && dureeReads, "a value of the wrong type or size was read");
        CheckEntries(text, folders.entries());
        Check(minutes == ExpectedMinutes(in.duree), "the interval brought into 1..120");
    } catch (const base::ERegistryException&) {
        Check(!listeIsText || !dureeReads, "a readable value refused");
        Check(minutes == kOldMinutes, "a failed read left the interval alone");
        if (listeIsText) {
            CheckEntries(text, folders.entries());
        } else {
            Check(folders.entries() == kOldFolders, "a refused list left the folders alone");
        }
    } catch (const std::exception& e) {
        Broken(std::string("unexpected exception: ") + e.what());
    }
    Check(machine.hive().OpenHandles() == 0, "every key handle closed");
    if (listeIsText && dureeReads) RoundTrip(machine, folders.entries(), minutes);
    return 0;
}
