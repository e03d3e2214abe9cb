// Windows-1252 and UTF-8 conversions and NTFS-style short names for the simulator.
#include "platform/sim/code_page.h"

#include <cstdint>
#include <cstdio>

namespace sim {
namespace {

// Bytes 0x80 to 0x9F of Windows-1252; the five it leaves undefined map to
// the control characters of the same number, as MultiByteToWideChar has them.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Outside 0x80 to 0x9F the byte is the character's own number. Inside that range it indexes the
// table, so 0x80 gives entry 0, U+20AC.
wchar_t CharOfByte(unsigned char b) {
    if (b >= 0x80 && b < 0xA0) return static_cast<wchar_t>(kHighControls[b - 0x80]);
    return static_cast<wchar_t>(b);
}

// The byte of a character, or -1 when Windows-1252 has none.
int ByteOfChar(wchar_t c) {
    // Undoes CharOfByte: these ranges stand for themselves, and the rest is searched for in the
    // table, where the index found plus 0x80 is the byte. U+2022, at index 21, gives 0x95.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (static_cast<char32_t>(c) == kHighControls[i]) return 0x80 + i;
    // Not 0, which is the byte of the NUL character.
    return -1;
}

// One UTF-8 sequence at `at`: its character and length, or length 0 when
// the bytes there are no well-formed sequence.
char32_t DecodeUtf8(const std::string& s, size_t at, size_t& length) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    length = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    // How many bytes must follow the lead. Continuation bytes (0x80 to 0xBF), 0xC0 and 0xC1
    // (overlong forms only) and 0xF5 upwards start no sequence and get 0.
    size_t extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? (lead < 0xF0 ? 2 : 0) : lead >= 0xC2 ? 1 : 0;
    if (extra == 0 || at + extra >= s.size()) return 0;
    // The mask keeps the lead's payload bits: five, four or three for one, two or three further
    // bytes. C3 A9 gives 3 here, then 3 << 6 | 0x29 = 0xE9.
    char32_t c = lead & (0x3F >> extra);
    for (size_t i = 1; i <= extra; ++i) {
        if (at + i >= s.size() || (byte(at + i) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    const char32_t least[4] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (E0 80 80 decodes to 0, below the 0x800 that three bytes must reach),
    // numbers past Unicode's end, and surrogates.
    if (c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    length = extra + 1;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Letters and digits of ASCII, and the few marks a short name may hold.
bool UsableInShortName(wchar_t c) {
    if ((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9')) return true;
    // Space and dot are absent from this list, so MakeShortName drops them and IsShortName refuses
    // them within a part.
    return std::wstring(L"!#$%&'()-@^_`{}~").find(c) != std::wstring::npos;
}

wchar_t Capital(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

}  // namespace

std::wstring WideFromAnsi(const std::string& ansi) {
    std::wstring wide;
    wide.reserve(ansi.size());
    for (char c : ansi) wide += CharOfByte(static_cast<unsigned char>(c));
    return wide;
}

platform::AnsiText AnsiFromWide(const std::wstring& wide) {
    platform::AnsiText out;
    out.text.reserve(wide.size());
    for (wchar_t c : wide) {
        const int b = ByteOfChar(c);
        // Once false it stays false. A real "?" in the name has a byte, so it leaves `exact` true.
        out.exact = out.exact && b >= 0;
        out.text += b >= 0 ? static_cast<char>(b) : '?';
    }
    return out;
}

std::wstring WideFromUtf8(const std::string& utf8) {
    std::wstring wide;
    wide.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        size_t length = 0;
        const char32_t c = DecodeUtf8(utf8, at, length);
        // The length tells failure, since a NUL character decodes to 0 with length 1. Only this
        // one byte is read as Windows-1252 and decoding resumes at the next, so well-formed
        // sequences elsewhere in the name still count.
        if (length == 0) {
            wide += CharOfByte(static_cast<unsigned char>(utf8[at]));
            ++at;
        } else {
            wide += static_cast<wchar_t>(c);
            at += length;
        }
    }
    return wide;
}

std::string Utf8FromWide(const std::wstring& wide) {
    std::string utf8;
    utf8.reserve(wide.size());
    for (wchar_t c : wide) AppendUtf8(utf8, static_cast<char32_t>(c));
    return utf8;
}

std::string Utf16Le(const std::wstring& wide) {
    std::string bytes;
    for (wchar_t c : wide) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

std::wstring FromUtf16Le(const std::string& bytes) {
    std::wstring wide;
    // An odd last byte is left out; a terminating NUL in the data stays in the text.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        wide +=
            static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    return wide;
}

bool IsShortName(const std::wstring& name) {
    // Splitting at the first dot leaves a second one in the extension, where it is refused.
    // Lower-case letters pass.
    const size_t dot = name.find(L'.');
    const std::wstring stem = name.substr(0, dot);
    const std::wstring ext = dot == std::wstring::npos ? L"" : name.substr(dot + 1);
    if (stem.empty() || stem.size() > 8 || ext.size() > 3 || ext.find(L'.') != std::wstring::npos) return false;
    if (dot != std::wstring::npos && ext.empty()) return false;
    for (wchar_t c : stem + ext)
        if (!UsableInShortName(c)) return false;
    return true;
}

std::wstring MakeShortName(const std::wstring& longName) {
    const size_t dot = longName.rfind(L'.');
    // A leading dot starts no extension: ".profile" is all stem and begins "PR".
    const bool hasExt = dot != std::wstring::npos && dot > 0;
    std::wstring stem, ext;
    for (size_t i = 0; i < (hasExt ? dot : longName.size()) && stem.size() < 2; ++i)
        if (UsableInShortName(longName[i])) stem += Capital(longName[i]);
    if (hasExt) {
        for (size_t i = dot + 1; i < longName.size() && ext.size() < 3; ++i)
            if (UsableInShortName(longName[i])) ext += Capital(longName[i]);
    }
    // Hashes the name as spelled, so names differing only in case usually get different digits.
    // Nothing checks for a clash with another name.
    uint32_t hash = 2166136261u;  // FNV-1a over the name's characters
    for (wchar_t c : longName) hash = (hash ^ static_cast<uint32_t>(c)) * 16777619u;
    wchar_t digits[8];
    // Folds the upper half of the hash into the lower, leaving exactly four digits.
    std::swprintf(digits, 8, L"%04X", static_cast<unsigned>((hash ^ (hash >> 16)) & 0xFFFF));
    // At most 2 + 4 + 2 = 8 characters: "My Picture.jpeg" becomes "MY", four digits, "~1" and
    // ".JPE".
    std::wstring shortName = stem + digits + L"~1";
    if (!ext.empty()) shortName += L"." + ext;
    return shortName;
}

}  // namespace sim
