// daub validate: every fault of the documents as "FILE: what is wrong (where)" on standard
// error; on standard output each version's answer when solving and a count, or with --json one
// report of it all.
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
#include "platform/json/json.h"

namespace {
enum class Verdict { Valid, Invalid, Unreadable };

struct Solving {
    SolveOptions limits;
    bool strict = false;  // an unknown answer (a limit reached) counts as invalid too
};

struct VersionReport {
    std::string name;
    LevelSolveReport solved;
};

struct FileReport {
    std::string path;
    Verdict verdict = Verdict::Valid;
    std::vector<DocumentIssue> errors;
    std::vector<DocumentIssue> warnings;
    std::vector<VersionReport> versions;
};

// How each report reaches the user: problems on stderr as they are found, the rest on stdout.
struct Output {
    bool json = false;
    Json files = Json::array();
};

Json issuesJson(const std::vector<DocumentIssue>& issues) {
    Json list = Json::array();
    for (const DocumentIssue& issue : issues)
        list.push_back({{"entry", issue.where}, {"message", issue.what}});
    return list;
}

Json fileJson(const FileReport& report) {
    Json versions = Json::array();
    for (const VersionReport& version : report.versions) {
        const SolveResult& result = version.solved.result;
        versions.push_back({{"name", version.name},
                            {"verdict", statusName(result.status)},
                            {"par", result.status == SolveStatus::Solved ? Json(version.solved.par)
                                                                         : Json(nullptr)},
                            {"states", result.states}});
    }
    return {{"path", report.path},
            {"valid", report.verdict == Verdict::Valid},
            {"errors", issuesJson(report.errors)},
            {"warnings", issuesJson(report.warnings)},
            {"versions", std::move(versions)}};
}

void emit(Output& output, const FileReport& report) {
    printIssues(std::cerr, report.path, report.errors);
    printIssues(std::cerr, report.path, report.warnings, "warning: ");
    if (output.json) {
        output.files.push_back(fileJson(report));
        return;
    }
    for (const VersionReport& version : report.versions)
        std::cout << report.path << " (" << version.name
                  << "): " << solveSummary(version.solved.result) << "\n";
}

// Every version of the level (base and alternatives): solvable, and at what par. Invalid when
// one is proven unsolvable, or under --strict not proven solvable.
void solveVersions(FileReport& report, const LevelDocument& document, const Solving& solving) {
    for (const LevelVersion& version : levelVersions(document)) {
        if (!version.read.usable()) continue;  // its errors are reported with the document's
        VersionReport solved{version.name, solveLevel(version.read.document, solving.limits)};
        for (const std::string& warning : solved.solved.warnings)
            report.warnings.push_back({warning, version.name});
        const SolveStatus status = solved.solved.result.status;
        if (status == SolveStatus::Unsolvable || (solving.strict && status == SolveStatus::Unknown))
            report.verdict = Verdict::Invalid;
        report.versions.push_back(std::move(solved));
    }
}

FileReport unreadable(const std::string& path, const std::string& reason, const char* kind) {
    return {path, Verdict::Unreadable, {{"cannot be read: " + reason, kind}}, {}, {}};
}

// Valid when the document is usable (and, when solving, every version solvable).
FileReport validateFile(const std::filesystem::path& path, const std::optional<Solving>& solving) {
    const std::string file = path.string();
    const LevelFileRead text = readLevelFile(path);
    if (!text.text) return unreadable(file, text.error, "file");
    const LevelReadResult read = readLevelDocument(*text.text);
    FileReport report{file, Verdict::Valid, read.errors, read.warnings, {}};
    if (!read.usable())
        report.verdict = Verdict::Invalid;
    else if (solving)
        solveVersions(report, read.document, *solving);
    return report;
}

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
    int exitCode() const {
        return unreadable > 0 ? ExitCode::unusable
               : invalid > 0  ? ExitCode::negative
                              : ExitCode::done;
    }
};

int validatePaths(const std::vector<std::string>& paths, const std::optional<Solving>& solving,
                  bool json) {
    Output output{json};
    Tally tally;
    const auto take = [&](const FileReport& report) {
        emit(output, report);
        tally.count(report.verdict);
    };
    for (const std::string& path : paths) {
        std::error_code error;
        if (!std::filesystem::is_directory(path, error)) {
            take(validateFile(path, solving));
            continue;
        }
        const LevelFolderListing listing = levelFilesIn(path);
        for (const UnreadablePath& folder : listing.unreadable)
            take(unreadable(folder.path.string(), folder.reason, "folder"));
        if (listing.files.empty() && listing.unreadable.empty())
            std::cerr << path << ": warning: no .json documents (folder)\n";
        for (const std::filesystem::path& file : listing.files) take(validateFile(file, solving));
    }
    if (json) {
        std::cout << writeCompact({{"files", std::move(output.files)},
                                   {"valid", tally.valid},
                                   {"invalid", tally.invalid},
                                   {"unreadable", tally.unreadable}})
                  << "\n";
        return tally.exitCode();
    }
    std::cout << tally.valid << " valid, " << tally.invalid << " invalid";
    if (tally.unreadable > 0) std::cout << ", " << tally.unreadable << " unreadable";
    std::cout << "\n";
    return tally.exitCode();
}
}  // namespace

Subcommand addValidateCommand(CLI::App& app, AppOptions& options) {
    (void)options;
    struct Request {
        std::vector<std::string> paths;
        bool solve = false;
        bool json = false;
        bool strict = false;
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
    command->add_flag("--json", request->json,
                      "One JSON report on standard output: each file's errors, warnings and "
                      "versions, and the counts");
    addSolveLimits(*command, request->limits);
    command->add_flag("--strict", request->strict,
                      "With --solve: a version not proven solvable (a limit was reached) is "
                      "invalid");
    for (const char* limit : {"--max-states", "--timeout", "--strict"})
        command->get_option(limit)->needs(solve);
    return {command, [request] {
                std::optional<Solving> solving;
                if (request->solve) solving = Solving{request->limits, request->strict};
                return validatePaths(request->paths, solving, request->json);
            }};
}
