// The folder list as the "liste" value holds it: each entry followed by CR LF.
#pragma once

#include <string>
#include <vector>

namespace settings {

std::string FoldersToText(const std::vector<std::string>& folders);

// Entries end at CR, LF or CR LF (so LF CR is two breaks, with an empty entry
// between); a final break adds no entry; nothing is trimmed or dropped.
std::vector<std::string> TextToFolders(const std::string& text);
// The same on the text as the Unicode call reads it.
std::vector<std::wstring> TextToFolders(const std::wstring& text);

}  // namespace settings
