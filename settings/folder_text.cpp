// The folder list written as the "liste" text, each entry followed by CR LF, and read
// back in ANSI or Unicode; a lone CR or LF ends an entry too, and empty entries stay.
#include "settings/folder_text.h"

namespace settings {

std::string FoldersToText(const std::vector<std::string>& folders) {
    std::string text;
    for (const auto& folder : folders) {
        text += folder;
        text += "\r\n";
    }
    return text;
}

namespace {

template <typename String>
std::vector<String> Split(const String& text) {
    std::vector<String> folders;
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = i;
        while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
        folders.push_back(text.substr(start, i - start));
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
    }
    return folders;
}

}  // namespace

std::vector<std::string> TextToFolders(const std::string& text) { return Split(text); }
std::vector<std::wstring> TextToFolders(const std::wstring& text) { return Split(text); }

}  // namespace settings
