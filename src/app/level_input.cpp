#include "app/level_input.h"

#include <iostream>

#include "core/level_files.h"

void printIssues(std::ostream& out, const std::string& file,
                 const std::vector<DocumentIssue>& issues, const char* kind) {
    for (const DocumentIssue& issue : issues)
        out << file << ": " << kind << issue.what << " (" << issue.where << ")\n";
}

std::optional<LevelDocument> readPlayedLevelFile(const std::string& file, int skill) {
    const std::optional<std::string> text = readLevelFile(file);
    if (!text) {
        std::cerr << file << ": cannot be read (file)\n";
        return std::nullopt;
    }
    LevelReadResult read = readPlayedDocument(*text, skill);
    printIssues(std::cerr, file, read.errors);
    if (!read.usable()) return std::nullopt;
    return std::move(read.document);
}
