// The simulated Windows' text: names on its drives are Unicode (the host's
// UTF-8 names), and its ANSI code page is Windows-1252, as on a French
// Windows. Short (8.3) names are made the way NTFS makes them, from the long
// name alone. Nothing else of the national-language support is simulated.
#pragma once

#include <string>

#include "platform/files.h"

namespace sim {

// MultiByteToWideChar(1252): every byte has its character.
std::wstring WideFromAnsi(const std::string& ansi);
// WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS): "?" for what has no form.
platform::AnsiText AnsiFromWide(const std::wstring& wide);

// The host's names. A name that isn't UTF-8 is taken byte for byte as
// Windows-1252, so that no name of the host is lost.
std::wstring WideFromUtf8(const std::string& utf8);
std::string Utf8FromWide(const std::wstring& wide);
inline std::string Utf8FromAnsi(const std::string& ansi) { return Utf8FromWide(WideFromAnsi(ansi)); }

// Text as the registry keeps it for the Unicode calls: UTF-16, two bytes a
// character, little-endian.
std::string Utf16Le(const std::wstring& wide);
std::wstring FromUtf16Le(const std::string& bytes);

// Whether a name is a short name already: one to eight characters, a dot
// and up to three more, of the characters a short name may hold.
bool IsShortName(const std::wstring& name);
// The short name that NTFS gives a long one: its first two usable characters,
// four hexadecimal digits of a hash of the whole name, "~1", and the first
// three usable characters of its extension, in capitals.
std::wstring MakeShortName(const std::wstring& longName);

}  // namespace sim
