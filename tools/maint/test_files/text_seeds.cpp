// The seeds of the two targets that read texts: the saved settings ("liste"
// and "duree" as the registry hands them over) and the scan's folder texts
// and file names.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/byte_order.h"
#include "tools/maint/test_files/test_files.h"

namespace test_files {
namespace {

constexpr uint8_t kSz = 1, kExpandSz = 2, kBinary = 3, kDword = 4, kMultiSz = 7;
constexpr uint8_t kNoValue = 255;

std::string Le32(uint32_t value) {
    std::string out;
    formats::AppendLe(out, value, 4);
    return out;
}

// Byte 0: the type of "liste"; byte 1: the type of "duree" (255: none);
// byte 2: its length; then its bytes; then the bytes of "liste".
struct Settings {
    const char* name;
    uint8_t listeType;
    std::string liste;
    uint8_t dureeType = kDword;
    std::string duree = Le32(15);
};

std::string SettingsSeed(const Settings& s) {
    const bool none = s.dureeType == kNoValue;
    std::string out{static_cast<char>(s.listeType), static_cast<char>(s.dureeType),
                    static_cast<char>(none ? 0 : s.duree.size())};
    return out + (none ? "" : s.duree) + s.liste;
}

std::string Nul() { return std::string(1, '\0'); }

// A folder text and the names the scan finds in it.
struct Listed {
    std::string folder;
    std::vector<std::string> names;
};

// Pieces cut at NUL: byte 1 starts a folder-list entry, byte 2 a name the
// ANSI code page can't carry (its ANSI form, byte 3, its short name), any
// other piece is a name the folder before it lists.
std::string ScanSeed(const std::vector<Listed>& folders) {
    std::string out;
    for (const Listed& f : folders) {
        out += "\x01" + f.folder + Nul();
        for (const std::string& name : f.names) out += name + Nul();
    }
    return out;
}

// A name without an ANSI form, then its short name when it has one.
std::string Unicode(const std::string& ansi, const std::string& shortName = "") {
    return "\x02" + ansi + (shortName.empty() ? "" : "\x03" + shortName);
}

}  // namespace

void WriteListeSeeds(const Folder& folder) {
    const std::string a = "C:\\a\r\n" + Nul();
    const Settings seeds[] = {
        {"typical", kSz, "C:\\Photos\r\nD:\\Images de vacances\r\n" + Nul()},
        {"one-folder-no-break", kSz, "C:\\Photos" + Nul()},
        {"no-terminating-nul", kSz, "C:\\a\r\nC:\\b\r\n"},
        {"lf-cr-and-lone-breaks", kSz, "C:\\a\n\rC:\\b\rC:\\c\nC:\\d" + Nul()},
        {"empty-entries", kSz, "\r\n\r\n\r\nC:\\x\r\n" + Nul()},
        {"text-after-nul", kSz, "C:\\a\r\n" + Nul() + "C:\\hidden\r\n" + Nul()},
        {"accented", kSz, "C:\\Mes images\\\xe9t\xe9 \xe0 la mer\r\n" + Nul()},  // in code page 1252
        {"long-entry", kSz, "C:\\" + std::string(300, 'd') + "\r\n" + Nul()},
        {"expand-string", kExpandSz, "%USERPROFILE%\\Pictures\r\n" + Nul()},
        {"binary", kBinary, "C:\\Photos\r\n" + Nul()},
        {"dword-list", kDword, Le32(1)},
        {"multi-string", kMultiSz, "C:\\a" + Nul() + "C:\\b" + Nul() + Nul()},
        {"empty-binary", kBinary, ""},
        {"no-interval", kSz, a, kNoValue},
        {"interval-500", kSz, a, kDword, Le32(500)},
        {"interval-negative", kSz, a, kDword, Le32(static_cast<uint32_t>(-3))},
        {"interval-two-bytes", kSz, a, kDword, "\x2c\x01"},
        {"interval-eight-bytes", kSz, a, kDword, "\x0f" + std::string(7, '\0')},
        {"interval-as-text", kSz, a, kSz, "15" + Nul()},
    };
    for (const Settings& s : seeds) folder.Put(s.name, SettingsSeed(s));
}

void WriteScanNamesSeeds(const Folder& folder) {
    const struct {
        const char* name;
        std::vector<Listed> folders;
    } seeds[] = {
        {"typical", {{"C:\\Photos", {".", "..", "a.jpg", "b.bmp", "c.jpeg", "notes.txt"}}}},
        {"case-and-doubles", {{"C:\\P", {"a.JPG", "b.Bmp", "c.JPEG", "d.bmp.txt", "e.txt.jpg", ".jpg", "noext"}}}},
        {"separators-in-names", {{"C:\\P", {"a:b.jpg", "a.jpg:b", "x\\y.bmp", "x.jpg\\y", "..jpg", "a..bmp"}}}},
        {"drive-root-and-empty", {{"C:\\", {"x.bmp"}}, {"", {"photo.jpg"}}}},
        {"same-folder-twice", {{"C:\\P", {"a.jpg"}}, {"C:\\Q", {}}, {"C:\\P", {"a.jpg"}}}},
        {"without-ansi-form",
         {{"C:\\P",
           {Unicode("??.bmp", "8F2A~1.BMP"), Unicode("?mega.jpg", "_MEG~UZ1.jpg"), Unicode("??.jpeg", "AB12~1.JPE"),
            Unicode("??.jpg"), Unicode("??.bmp", "NOEXT~1"), Unicode("?.jpg", "X~1.JPEG"),
            Unicode("?.txt", "X~1.JPG")}}}},
        {"long-and-accented",
         {{"C:\\" + std::string(250, 'd'), {std::string(251, 'n') + ".jpg", "\xe9t\xe9.jpeg"}}}},  // code page 1252
    };
    for (const auto& seed : seeds) folder.Put(seed.name, ScanSeed(seed.folders));
}

}  // namespace test_files
