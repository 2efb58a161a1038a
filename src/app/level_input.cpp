#include "app/level_input.h"

#include <iostream>

#include "core/level_files.h"

void printIssues(std::ostream& out, const std::string& file,
                 const std::vector<DocumentIssue>& issues, const char* kind) {
    for (const DocumentIssue& issue : issues)
        out << file << ": " << kind << issue.what << " (" << issue.where << ")\n";
}

void printUnreadable(std::ostream& out, const std::string& path, const std::string& reason,
                     const char* kind) {
    out << path << ": cannot be read: " << reason << " (" << kind << ")\n";
}

std::optional<LevelDocument> readPlayedLevelFile(const std::string& file, int skill) {
    const LevelFileRead text = readLevelFile(file);
    if (!text.text) {
        printUnreadable(std::cerr, file, text.error, "file");
        return std::nullopt;
    }
    LevelReadResult read = readPlayedDocument(*text.text, skill);
    printIssues(std::cerr, file, read.errors);
    printIssues(std::cerr, file, read.warnings, "warning: ");
    if (!read.usable()) return std::nullopt;
    return std::move(read.document);
}
