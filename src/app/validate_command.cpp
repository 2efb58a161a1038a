// daub validate: every fault of the documents as "FILE: what is wrong (where)", then a count.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/solver/level_versions.h"
#include "analysis/solver/solve_report.h"
#include "app/app_options.h"
#include "app/command_line.h"
#include "app/level_input.h"
#include "app/puzzle_commands.h"
#include "app/solve_limits.h"
#include "core/level_document.h"
#include "core/level_files.h"

namespace {
// Every version of the level (base and alternatives): solvable, and at what par. False when one
// is proven unsolvable.
bool solveVersions(std::ostream& out, const std::string& file, const LevelDocument& document,
                   const SolveOptions& limits) {
    bool allSolvable = true;
    for (const LevelVersion& version : levelVersions(document)) {
        if (!version.read.usable()) continue;  // its errors are reported with the document's
        const LevelSolveReport report = solveLevel(version.read.document, limits);
        out << file << " (" << version.name << "): " << solveSummary(report.result) << "\n";
        for (const std::string& warning : report.warnings)
            out << file << " (" << version.name << "): warning: " << warning << "\n";
        allSolvable &= report.result.status != SolveStatus::Unsolvable;
    }
    return allSolvable;
}

enum class Verdict { Valid, Invalid, Unreadable };

struct Tally {
    int valid = 0;
    int invalid = 0;
    int unreadable = 0;

    void count(Verdict verdict) {
        if (verdict == Verdict::Valid)
            ++valid;
        else if (verdict == Verdict::Invalid)
            ++invalid;
        else
            ++unreadable;
    }
    // A file or folder that could not be read leaves the answer open: that outweighs "invalid".
    int exitCode() const { return unreadable > 0 ? 2 : invalid > 0 ? 1 : 0; }
};

// Valid when the document is usable (and, when solving, every version solvable).
Verdict validateFile(std::ostream& out, const std::filesystem::path& path,
                     const std::optional<SolveOptions>& solving) {
    const std::string file = path.string();
    const LevelFileRead text = readLevelFile(path);
    if (!text.text) {
        printUnreadable(out, file, text.error, "file");
        return Verdict::Unreadable;
    }
    const LevelReadResult read = readLevelDocument(*text.text);
    printIssues(out, file, read.errors);
    printIssues(out, file, read.warnings, "warning: ");
    if (!read.usable()) return Verdict::Invalid;
    return !solving || solveVersions(out, file, read.document, *solving) ? Verdict::Valid
                                                                         : Verdict::Invalid;
}

int validatePaths(std::ostream& out, const std::vector<std::string>& paths,
                  const std::optional<SolveOptions>& solving) {
    Tally tally;
    for (const std::string& path : paths) {
        std::error_code error;
        if (!std::filesystem::is_directory(path, error)) {
            tally.count(validateFile(out, path, solving));
            continue;
        }
        const LevelFolderListing listing = levelFilesIn(path);
        for (const UnreadablePath& folder : listing.unreadable) {
            printUnreadable(out, folder.path.string(), folder.reason, "folder");
            tally.count(Verdict::Unreadable);
        }
        if (listing.files.empty() && listing.unreadable.empty())
            out << path << ": warning: no .json documents (folder)\n";
        for (const std::filesystem::path& file : listing.files)
            tally.count(validateFile(out, file, solving));
    }
    out << tally.valid << " valid, " << tally.invalid << " invalid";
    if (tally.unreadable > 0) out << ", " << tally.unreadable << " unreadable";
    out << "\n";
    return tally.exitCode();
}
}  // namespace

Subcommand addValidateCommand(CLI::App& app, AppOptions& options) {
    (void)options;
    struct Request {
        std::vector<std::string> paths;
        bool solve = false;
        SolveOptions limits{.maxStates = 3'000'000, .timeoutSeconds = 30};
    };
    auto request = std::make_shared<Request>();
    CLI::App* command = app.add_subcommand(
        "validate",
        "Check level documents: each one's problems, then a count of valid and invalid ones");
    command->footer(exitCodesFooter({{ExitCode::done, "every document is valid"},
                                     {ExitCode::negative, "a document is unusable or unsolvable"},
                                     {ExitCode::unusable, "a file or folder cannot be read"}}));
    command->add_option("paths", request->paths, "Level documents (.json) or folders of them")
        ->required();
    CLI::Option* solve = command->add_flag("--solve", request->solve,
                                           "Also solve every version: solvability and par");
    addSolveLimits(*command, request->limits);
    for (const char* limit : {"--max-states", "--timeout"})
        command->get_option(limit)->needs(solve);
    return {command, [request] {
                std::optional<SolveOptions> solving;
                if (request->solve) solving = request->limits;
                return validatePaths(std::cout, request->paths, solving);
            }};
}
