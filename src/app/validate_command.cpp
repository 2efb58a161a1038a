// daub validate: every fault of the documents as "FILE: what is wrong (where)", then a count.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/puzzle_commands.h"
#include "core/level_document.h"
#include "core/level_files.h"

namespace {
void printIssues(std::ostream& out, const std::string& file,
                 const std::vector<DocumentIssue>& issues, const char* kind) {
    for (const DocumentIssue& issue : issues)
        out << file << ": " << kind << issue.what << " (" << issue.where << ")\n";
}

// True when the document is usable.
bool validateFile(std::ostream& out, const std::filesystem::path& path) {
    const std::string file = path.string();
    const std::optional<std::string> text = readLevelFile(path);
    if (!text) {
        out << file << ": cannot be read (file)\n";
        return false;
    }
    const LevelReadResult read = readLevelDocument(*text);
    printIssues(out, file, read.errors, "");
    printIssues(out, file, read.warnings, "warning: ");
    return read.usable();
}

int validatePaths(std::ostream& out, const std::vector<std::string>& paths) {
    int valid = 0, invalid = 0;
    for (const std::string& path : paths) {
        std::error_code error;
        const bool folder = std::filesystem::is_directory(path, error);
        const std::vector<std::filesystem::path> files =
            folder ? levelFilesIn(path) : std::vector<std::filesystem::path>{path};
        if (folder && files.empty()) out << path << ": warning: no .json documents (folder)\n";
        for (const std::filesystem::path& file : files)
            (validateFile(out, file) ? valid : invalid)++;
    }
    out << valid << " valid, " << invalid << " invalid\n";
    return invalid > 0 ? 1 : 0;
}
}  // namespace

void addValidateCommand(CLI::App& app, AppOptions& options) {
    (void)options;
    auto paths = std::make_shared<std::vector<std::string>>();
    CLI::App* command = app.add_subcommand(
        "validate", "Check level documents; exits 1 when any of them is unusable");
    command->add_option("paths", *paths, "Level documents (.json) or folders of them")->required();
    command->callback([paths] { throw CLI::RuntimeError(validatePaths(std::cout, *paths)); });
}
