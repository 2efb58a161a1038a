/*
 * Decides whether a name may be used as one entry of a folder, and words the refusal when it may
 * not. nameProblem looks at the text alone, and entryProblem runs it first, then asks the file
 * system what the name currently refers to. A result of nullopt means no objection, otherwise it
 * holds the reason, which refusal turns into a full message.
 */
#include "platform/files/file_name.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace Files {
namespace {

// Length of the UTF-8 sequence that starts at `text[at]`, 0 when it is not a valid one.
size_t utf8SequenceLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    if (lead < 0x80) return 1;
    // Lead bytes 0xC0 and 0xC1 are left out because they could only spell ASCII in two bytes.
    if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) length = 2;
    if ((lead & 0xF0) == 0xE0) length = 3;
    // Leads above 0xF4 would encode values past U+10FFFF, the end of Unicode.
    if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) length = 4;
    // Also catches a sequence cut off by the end of the text: 0xC3 as the last byte asks for two
    // bytes and finds one.
    if (length == 0 || at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
    return length;
}

bool validUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = utf8SequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

}  // namespace

std::optional<std::string> nameProblem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    // The limit counts bytes, not characters: 128 two-byte letters make 256 bytes and are refused.
    if (name.size() > kMaxNameBytes)
        return "the name is longer than " + std::to_string(kMaxNameBytes) + " bytes";
    // A NUL would cut the path short once it is passed on as a C string.
    if (name.find('\0') != std::string_view::npos) return "the name holds a NUL character";
    if (name.front() == '/') return "the name is an absolute path";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "the name holds a path separator";
    // Matches anywhere, so "a..b" is refused as well as "..".
    if (name.find("..") != std::string_view::npos) return "the name holds \"..\"";
    if (name == ".") return "the name is the folder itself";
    // Control characters would also break the one-name-a-line journal of a rename batch.
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return "the name holds a control character";
    if (!validUtf8(name)) return "the name is not valid UTF-8";
    return std::nullopt;
}

std::optional<std::string> entryProblem(const std::string& folder, std::string_view name) {
    if (auto problem = nameProblem(name)) return problem;
    const std::string path = (std::filesystem::path(folder) / std::string(name)).string();
    struct stat status {};
    // lstat looks at a link itself, where stat would follow it and hide the link. A failed lookup
    // counts as absent, which lets a new file be created.
    if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
    if (S_ISLNK(status.st_mode)) return "the file is a symbolic link";
    if (!S_ISREG(status.st_mode)) return "the entry is not a plain file";
    return std::nullopt;
}

std::string refusal(const std::string& folder, std::string_view name, const std::string& problem) {
    std::string shown;
    for (char c : name.substr(0, 80)) shown += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    if (name.size() > 80) shown += "...";
    return folder + ": " + shown + ": " + problem;
}

}  // namespace Files
