// daub validate: every fault of the documents as "FILE: what is wrong (where)" on standard
// error; on standard output each version's answer when solving and a count, or with --json one
// report of it all.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/measures/level_measures.h"
#include "analysis/solver/level_versions.h"
#include "analysis/solver/solve_report.h"
#include "app/app_options.h"
#include "app/command_line.h"
#include "app/level_input.h"
#include "app/puzzle_commands.h"
#include "app/solve_limits.h"
#include "core/level_document.h"
#include "core/level_files.h"
#include "platform/core/job_pool.h"
#include "platform/json/json.h"

#include <unistd.h>

namespace {
// Unreadable is kept apart from Invalid because nothing can be said about a document that was not
// read, and the exit code differs.
enum class Verdict { Valid, Invalid, Unreadable };

struct Solving {
    SolveOptions limits;
    bool strict = false;  // an unknown answer (a limit reached) counts as invalid too
    bool stats = false;
    JobPool* pool = nullptr;  // the files' own, where the measures decide their random starts too
};

// What validate checks beyond reading each document.
struct Checks {
    bool strict = false;  // cell warnings are errors
    std::optional<Solving> solving;
};

// The two measuring fields give three cases: not asked for, asked for but without a result, and
// measured.
struct VersionReport {
    std::string name;
    LevelSolveReport solved;
    bool measured = false;                  // under --stats
    std::optional<LevelMeasures> measures;  // nothing when the states limit was reached
};

struct FileReport {
    std::string path;
    Verdict verdict = Verdict::Valid;
    std::vector<DocumentIssue> errors;
    std::vector<DocumentIssue> warnings;
    std::vector<VersionReport> versions;
};

// Rounds to the nearest whole number, halves away from zero: 0.333 gives "33 %" and 0.125 gives
// "13 %".
std::string percent(double share) {
    return std::to_string(std::lround(share * 100)) + " %";
}

// "stats: par 7, 12 shortest solutions, dead ends 33 % / 52 % / 71 % after 1 / 3 / 6 random
// swipes (undecided 0 % / 1 % / 2 %), random wins 41 %, winnable states 62 %, score 14.2; greedy
// player wins 20 % of attempts, 61.5 swipes to a win, 1 counter-intuitive step, player-side
// difficulty 6.5"
std::string statsLine(const std::optional<LevelMeasures>& measures) {
    if (!measures) return "stats: unknown (the solver's states limit was reached)";
    const auto rates = [](const std::array<double, 3>& rate) {
        return percent(rate[0]) + " / " + percent(rate[1]) + " / " + percent(rate[2]);
    };
    std::ostringstream line;
    line << std::fixed << std::setprecision(1) << "stats: par " << measures->par << ", "
         << measures->shortestSolutions << " shortest solutions, dead ends "
         << rates(measures->deadEndRate) << " after 1 / 3 / 6 random swipes (undecided "
         << rates(measures->undecidedRate) << "), random wins " << percent(measures->randomWinRate)
         << ", winnable states "
         << (measures->winnableShare < 0 ? std::string("not counted")
                                         : percent(measures->winnableShare))
         << ", score " << measures->score << "; greedy player wins "
         << percent(measures->greedyWinRate) << " of attempts, " << measures->greedySwipes
         << " swipes to a win, ";
    if (measures->counterIntuitiveSteps < 0)
        line << "counter-intuitive steps not counted";
    else
        line << measures->counterIntuitiveSteps << " counter-intuitive step"
             << (measures->counterIntuitiveSteps == 1 ? "" : "s");
    line << ", player-side difficulty " << measures->playerDifficulty;
    return line.str();
}

Json measuresJson(const std::optional<LevelMeasures>& measures) {
    if (!measures) return nullptr;
    return {{"par", measures->par},
            {"shortestSolutions", measures->shortestSolutions},
            {"deadEndRate", measures->deadEndRate},
            {"undecidedRate", measures->undecidedRate},
            {"randomWinRate", measures->randomWinRate},
            {"winnableShare",
             measures->winnableShare < 0 ? Json(nullptr) : Json(measures->winnableShare)},
            {"score", measures->score},
            {"greedyWinRate", measures->greedyWinRate},
            {"greedySwipes", measures->greedySwipes},
            {"counterIntuitiveSteps", measures->counterIntuitiveSteps < 0
                                          ? Json(nullptr)
                                          : Json(measures->counterIntuitiveSteps)},
            {"playerDifficulty", measures->playerDifficulty}};
}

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
        // The par is given only for a solved version; otherwise it is null, so the value left in
        // the report is not mistaken for an answer.
        Json entry = {{"name", version.name},
                      {"verdict", statusName(result.status)},
                      {"par", result.status == SolveStatus::Solved ? Json(version.solved.par)
                                                                   : Json(nullptr)},
                      {"states", result.states}};
        // Without --stats the key is absent; with it, null means that the measuring gave no
        // result.
        if (version.measured) entry["stats"] = measuresJson(version.measures);
        versions.push_back(std::move(entry));
    }
    return {{"path", report.path},
            {"valid", report.verdict == Verdict::Valid},
            {"errors", issuesJson(report.errors)},
            {"warnings", issuesJson(report.warnings)},
            {"versions", std::move(versions)}};
}

// Every version of the level (base and alternatives): solvable, and at what par. Invalid when
// one is proven unsolvable, or under --strict not proven solvable.
void solveVersions(FileReport& report, const LevelDocument& document, const Solving& solving) {
    for (const LevelVersion& version : levelVersions(document)) {
        if (!version.read.usable()) continue;  // its errors are reported with the document's
        VersionReport solved{
            version.name, solveLevel(version.read.document, solving.limits), false, {}};
        for (const std::string& warning : solved.solved.warnings)
            report.warnings.push_back({warning, version.name});
        const SolveStatus status = solved.solved.result.status;
        if (status == SolveStatus::Unsolvable || (solving.strict && status == SolveStatus::Unknown))
            report.verdict = Verdict::Invalid;
        if (solving.stats) {
            solved.measured = true;
            solved.measures =
                measureLevel(LogicalBoard(version.read.document), {.pool = solving.pool});
        }
        report.versions.push_back(std::move(solved));
    }
}

FileReport unreadable(const std::string& path, const std::string& reason, const char* kind) {
    // The kind fills the location, so printIssues gives "PATH: cannot be read: REASON (folder)",
    // the same form as printUnreadable.
    return {path, Verdict::Unreadable, {{"cannot be read: " + reason, kind}}, {}, {}};
}

// Under --strict a cell that is no whole number or no tile is an error, not a warning.
void countCellWarningsAsErrors(FileReport& report) {
    const auto cell =
        std::stable_partition(report.warnings.begin(), report.warnings.end(),
                              [](const DocumentIssue& issue) { return !isCellIssue(issue); });
    report.errors.insert(report.errors.end(), cell, report.warnings.end());
    report.warnings.erase(cell, report.warnings.end());
}

// Valid when the document is usable (and, when solving, every version solvable).
FileReport validateFile(const std::filesystem::path& path, const Checks& checks) {
    const std::optional<Solving>& solving = checks.solving;
    const std::string file = path.string();
    const LevelFileRead text = readLevelFile(path);
    if (!text.text) return unreadable(file, text.error, "file");
    const LevelReadResult read = readLevelDocument(*text.text);
    // Text that is not JSON is no level document to judge: unusable input, like a missing file.
    if (!read.json) return {file, Verdict::Unreadable, read.errors, read.warnings, {}};
    FileReport report{file, Verdict::Valid, read.errors, read.warnings, {}};
    if (std::optional<DocumentIssue> tooLarge = sceneSizeIssue(read.document.grid))
        report.warnings.push_back({tooLarge->what + "; play, replay, edit, capture and the game "
                                                    "refuse it",
                                   tooLarge->where});
    if (checks.strict) countCellWarningsAsErrors(report);
    if (!report.errors.empty())
        report.verdict = Verdict::Invalid;
    else if (solving)
        solveVersions(report, read.document, *solving);
    return report;
}

bool notProvenSolvable(const FileReport& report) {
    return std::any_of(report.versions.begin(), report.versions.end(), [](const auto& version) {
        return version.solved.result.status == SolveStatus::Unknown;
    });
}

struct Tally {
    int valid = 0;
    int invalid = 0;
    int unreadable = 0;
    int unknown = 0;  // valid files with a version whose search reached a limit

    void count(const FileReport& report) {
        if (report.verdict == Verdict::Valid) {
            ++valid;
            unknown += notProvenSolvable(report);
        } else if (report.verdict == Verdict::Invalid) {
            ++invalid;
        } else {
            ++unreadable;
        }
    }
    // A file or folder that could not be read leaves the answer open: that outweighs "invalid",
    // and one invalid file answers "no" whatever the searches left open.
    int exitCode() const {
        return unreadable > 0 ? ExitCode::unusable
               : invalid > 0  ? ExitCode::negative
               : unknown > 0  ? ExitCode::unknown
                              : ExitCode::done;
    }
};

// One report of the answer, in the order the paths were given: a file still to check, or what
// was already found about a folder.
struct Entry {
    std::filesystem::path file;  // empty for a folder's report
    FileReport report;
    bool counted = true;  // false for a folder's warning, which is no document
};

// The list is complete before any file is checked, and its order is the order of the output.
// Unreadable folders and empty ones get finished reports here; files get a blank one to be filled
// later.
std::vector<Entry> entriesOf(const std::vector<std::string>& paths) {
    std::vector<Entry> entries;
    for (const std::string& path : paths) {
        std::error_code error;
        // With an error code this call does not throw, and a path that does not exist is simply no
        // folder. It is then listed as a file, and reading it reports the fault.
        if (!std::filesystem::is_directory(path, error)) {
            entries.push_back({path, {}});
            continue;
        }
        const LevelFolderListing listing = levelFilesIn(path);
        for (const UnreadablePath& folder : listing.unreadable)
            entries.push_back({{}, unreadable(folder.path.string(), folder.reason, "folder")});
        // The warning is given only when nothing in the folder was unreadable, since otherwise it
        // is not known that there are no documents.
        if (listing.files.empty() && listing.unreadable.empty())
            entries.push_back(
                {{}, {path, Verdict::Valid, {}, {{"no .json documents", "folder"}}, {}}, false});
        for (const std::filesystem::path& file : listing.files) entries.push_back({file, {}});
    }
    return entries;
}

// Problems go to stderr, answers to stdout (or into the JSON report). Files are checked on
// every core; their reports still come out in order, each as soon as it and all before it are
// done.
class OrderedOutput {
public:
    // Only a reference to the entries is kept, so the vector must outlive this object and must not
    // grow or shrink while it is in use.
    OrderedOutput(std::vector<Entry>& entries, bool json)
        : entries_(entries),
          done_(entries.size(), false),
          json_(json),
          showProgress_(isatty(STDERR_FILENO) != 0) {}

    // Called once per entry, from any thread, after its report is complete. The lock guards the
    // counters and both streams, and also makes a report written by one thread visible to the
    // thread that prints it.
    void finished(std::size_t index) {
        std::lock_guard lock(mutex_);
        done_[index] = true;
        ++finished_;
        // If three entries finish in the order 2, 0, 1, the first call prints nothing, the second
        // prints entry 0, and the third prints entries 1 and 2.
        for (; next_ < entries_.size() && done_[next_]; ++next_) emit(entries_[next_]);
        std::cout.flush();
        // The count follows the finished entries, not the printed ones, so it moves on while an
        // earlier file holds back the output. The last update erases the line.
        if (showProgress_)
            std::cerr << "\rvalidate: " << finished_ << "/" << entries_.size() << " checked"
                      << (finished_ == entries_.size() ? "\r\033[K" : "") << std::flush;
    }

    // To be called once, after the last entry has finished: it takes no lock and moves the
    // collected file reports out.
    int finish() {
        if (json_) {
            std::cout << writeCompact({{"files", std::move(files_)},
                                       {"valid", tally_.valid},
                                       {"invalid", tally_.invalid},
                                       {"unreadable", tally_.unreadable}})
                      << "\n";
        } else {
            std::cout << tally_.valid << " valid, " << tally_.invalid << " invalid";
            if (tally_.unreadable > 0) std::cout << ", " << tally_.unreadable << " unreadable";
            std::cout << "\n";
        }
        return tally_.exitCode();
    }

private:
    void emit(const Entry& entry) {
        const FileReport& report = entry.report;
        if (showProgress_) std::cerr << "\r\033[K";
        printIssues(std::cerr, report.path, report.errors);
        printIssues(std::cerr, report.path, report.warnings, "warning: ");
        if (!entry.counted) return;
        tally_.count(report);
        if (json_) {
            files_.push_back(fileJson(report));
            return;
        }
        for (const VersionReport& version : report.versions) {
            const std::string prefix = report.path + " (" + version.name + "): ";
            std::cout << prefix << solveSummary(version.solved.result) << "\n";
            if (version.measured) std::cout << prefix << statsLine(version.measures) << "\n";
        }
    }

    std::vector<Entry>& entries_;
    // Elements of this vector share bytes, so even writes to different entries need the lock.
    std::vector<bool> done_;
    bool json_;
    bool showProgress_;
    std::mutex mutex_;
    // Everything before this index has been printed and nothing from it on, so it can lag behind
    // finished_ but never pass it.
    std::size_t next_ = 0;
    std::size_t finished_ = 0;
    Tally tally_;
    Json files_ = Json::array();
};

int validatePaths(const std::vector<std::string>& paths, Checks checks, bool json) {
    std::vector<Entry> entries = entriesOf(paths);
    OrderedOutput output(entries, json);
    auto check = [&](int i) {
        Entry& entry = entries[static_cast<std::size_t>(i)];
        if (!entry.file.empty()) entry.report = validateFile(entry.file, checks);
        output.finished(static_cast<std::size_t>(i));
    };
    if (checks.solving) {
        JobPool pool;
        checks.solving->pool = &pool;
        pool.parallelFor(static_cast<int>(entries.size()), 1, check);
    } else {
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) check(i);
    }
    return output.finish();
}
}  // namespace

Subcommand addValidateCommand(CLI::App& app, AppOptions& options) {
    (void)options;
    struct Request {
        std::vector<std::string> paths;
        bool solve = false;
        bool stats = false;
        bool json = false;
        bool strict = false;
        SolveOptions limits{.maxStates = 3'000'000, .timeoutSeconds = 30};
    };
    auto request = std::make_shared<Request>();
    CLI::App* command = app.add_subcommand(
        "validate",
        "Check level documents: each one's problems, then a count of valid and invalid ones");
    command->footer(exitCodesFooter(
        {{ExitCode::done, "every document is valid (and, with --solve, proven solvable)"},
         {ExitCode::negative, "a document is invalid or unsolvable"},
         {ExitCode::unusable, "a file or folder cannot be read, or a file is not JSON"},
         {ExitCode::unknown,
          "with --solve, a version is not proven solvable: a limit was reached first "
          "(--strict counts it invalid)"}}));
    command->add_option("paths", request->paths, "Level documents (.json) or folders of them")
        ->required();
    CLI::Option* solve = command->add_flag("--solve", request->solve,
                                           "Also solve every version: solvability and par");
    command->add_flag(
        "--stats", request->stats,
        "With --solve: the difficulty measures of every version (docs/difficulty.md)");
    command->add_flag("--json", request->json,
                      "One JSON report on standard output: each file's errors, warnings and "
                      "versions, and the counts");
    addSolveLimits(*command, request->limits);
    command->add_flag("--strict", request->strict,
                      "A cell that is no whole number or no tile is an error, not a warning; with "
                      "--solve, a version not proven solvable (a limit was reached) is invalid");
    for (const char* limit : {"--max-states", "--timeout", "--stats"})
        command->get_option(limit)->needs(solve);
    return {command, [request] {
                Checks checks{request->strict, std::nullopt};
                if (request->solve)
                    checks.solving = Solving{request->limits, request->strict, request->stats};
                return validatePaths(request->paths, checks, request->json);
            }};
}
