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

// True when the document is usable (and, when solving, every version solvable).
bool validateFile(std::ostream& out, const std::filesystem::path& path,
                  const std::optional<SolveOptions>& solving) {
    const std::string file = path.string();
    const std::optional<std::string> text = readLevelFile(path);
    if (!text) {
        out << file << ": cannot be read (file)\n";
        return false;
    }
    const LevelReadResult read = readLevelDocument(*text);
    printIssues(out, file, read.errors);
    printIssues(out, file, read.warnings, "warning: ");
    if (!read.usable()) return false;
    return !solving || solveVersions(out, file, read.document, *solving);
}

int validatePaths(std::ostream& out, const std::vector<std::string>& paths,
                  const std::optional<SolveOptions>& solving) {
    int valid = 0, invalid = 0;
    for (const std::string& path : paths) {
        std::error_code error;
        const bool folder = std::filesystem::is_directory(path, error);
        const std::vector<std::filesystem::path> files =
            folder ? levelFilesIn(path) : std::vector<std::filesystem::path>{path};
        if (folder && files.empty()) out << path << ": warning: no .json documents (folder)\n";
        for (const std::filesystem::path& file : files)
            (validateFile(out, file, solving) ? valid : invalid)++;
    }
    out << valid << " valid, " << invalid << " invalid\n";
    return invalid > 0 ? 1 : 0;
}
}  // namespace

void addValidateCommand(CLI::App& app, AppOptions& options) {
    (void)options;
    struct Request {
        std::vector<std::string> paths;
        bool solve = false;
        SolveOptions limits{.maxStates = 3'000'000, .timeoutSeconds = 30};
    };
    auto request = std::make_shared<Request>();
    CLI::App* command = app.add_subcommand(
        "validate", "Check level documents; exits 1 when any of them is unusable or unsolvable");
    command->add_option("paths", request->paths, "Level documents (.json) or folders of them")
        ->required();
    command->add_flag("--solve", request->solve, "Also solve every version: solvability and par");
    addSolveLimits(*command, request->limits);
    command->callback([request] {
        std::optional<SolveOptions> solving;
        if (request->solve) solving = request->limits;
        throw CLI::RuntimeError(validatePaths(std::cout, request->paths, solving));
    });
}
