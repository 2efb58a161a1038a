// daub validate: every fault of the documents as "FILE: what is wrong (where)", then a count.
#include <CLI/CLI.hpp>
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
#include "app/level_input.h"
#include "app/puzzle_commands.h"
#include "app/solve_limits.h"
#include "core/level_document.h"
#include "core/level_files.h"
#include "platform/core/job_pool.h"

#include <unistd.h>

namespace {
struct Solving {
    SolveOptions limits;
    bool stats = false;
};

// "stats: par 7, 12 shortest solutions, dead ends 33 % / 52 % / 71 % after 1 / 3 / 6 random
// swipes, random wins 41 %, winnable states 62 %, score 14.2"
std::string statsLine(const LogicalBoard& board) {
    const std::optional<LevelMeasures> measures = measureLevel(board);
    if (!measures) return "stats: unknown (the solver's states limit was reached)";
    auto percent = [](double share) { return std::to_string(std::lround(share * 100)) + " %"; };
    std::ostringstream line;
    line << "stats: par " << measures->par << ", " << measures->shortestSolutions
         << " shortest solutions, dead ends " << percent(measures->deadEndRate[0]) << " / "
         << percent(measures->deadEndRate[1]) << " / " << percent(measures->deadEndRate[2])
         << " after 1 / 3 / 6 random swipes, random wins " << percent(measures->randomWinRate)
         << ", winnable states "
         << (measures->winnableShare < 0 ? std::string("not counted")
                                         : percent(measures->winnableShare))
         << ", score " << std::fixed << std::setprecision(1) << measures->score;
    return line.str();
}

// Every version of the level (base and alternatives): solvable, and at what par. False when one
// is proven unsolvable.
bool solveVersions(std::ostream& out, const std::string& file, const LevelDocument& document,
                   const Solving& solving) {
    const SolveOptions& limits = solving.limits;
    bool allSolvable = true;
    for (const LevelVersion& version : levelVersions(document)) {
        if (!version.read.usable()) continue;  // its errors are reported with the document's
        const LevelSolveReport report = solveLevel(version.read.document, limits);
        out << file << " (" << version.name << "): " << solveSummary(report.result) << "\n";
        for (const std::string& warning : report.warnings)
            out << file << " (" << version.name << "): warning: " << warning << "\n";
        if (solving.stats)
            out << file << " (" << version.name
                << "): " << statsLine(LogicalBoard(version.read.document)) << "\n";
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
                     const std::optional<Solving>& solving) {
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

// One line of the answer, in the order the paths were given: a file to check, or what was
// already found about a folder.
struct Entry {
    std::filesystem::path file;  // empty for a folder's line
    std::string text;
    Verdict verdict = Verdict::Valid;
    bool counted = false;  // a folder's line that counts in the tally
};

std::vector<Entry> entriesOf(const std::vector<std::string>& paths) {
    std::vector<Entry> entries;
    for (const std::string& path : paths) {
        std::error_code error;
        if (!std::filesystem::is_directory(path, error)) {
            entries.push_back({path, {}, Verdict::Valid, true});
            continue;
        }
        const LevelFolderListing listing = levelFilesIn(path);
        for (const UnreadablePath& folder : listing.unreadable) {
            std::ostringstream line;
            printUnreadable(line, folder.path.string(), folder.reason, "folder");
            entries.push_back({{}, line.str(), Verdict::Unreadable, true});
        }
        if (listing.files.empty() && listing.unreadable.empty())
            entries.push_back({{}, path + ": warning: no .json documents (folder)\n"});
        for (const std::filesystem::path& file : listing.files)
            entries.push_back({file, {}, Verdict::Valid, true});
    }
    return entries;
}

// Files are checked on every core; their lines still come out in order, each file's as soon as
// it and all before it are done.
class OrderedPrinter {
public:
    OrderedPrinter(std::ostream& out, std::vector<Entry>& entries)
        : out_(out),
          entries_(entries),
          done_(entries.size(), false),
          showProgress_(isatty(STDERR_FILENO) != 0) {}

    void finished(std::size_t index) {
        std::lock_guard lock(mutex_);
        done_[index] = true;
        ++finished_;
        for (; next_ < entries_.size() && done_[next_]; ++next_) out_ << entries_[next_].text;
        out_.flush();
        if (showProgress_)
            std::cerr << "\rvalidate: " << finished_ << "/" << entries_.size() << " checked"
                      << (finished_ == entries_.size() ? "\r\033[K" : "") << std::flush;
    }

private:
    std::ostream& out_;
    std::vector<Entry>& entries_;
    std::vector<bool> done_;
    std::mutex mutex_;
    std::size_t next_ = 0;
    std::size_t finished_ = 0;
    bool showProgress_;
};

int validatePaths(std::ostream& out, const std::vector<std::string>& paths,
                  const std::optional<Solving>& solving) {
    std::vector<Entry> entries = entriesOf(paths);
    OrderedPrinter printer(out, entries);
    auto check = [&](int i) {
        Entry& entry = entries[static_cast<std::size_t>(i)];
        if (!entry.file.empty()) {
            std::ostringstream text;
            entry.verdict = validateFile(text, entry.file, solving);
            entry.text = text.str();
        }
        printer.finished(static_cast<std::size_t>(i));
    };
    if (solving) {
        JobPool pool;
        pool.parallelFor(static_cast<int>(entries.size()), 1, check);
    } else {
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) check(i);
    }

    Tally tally;
    for (const Entry& entry : entries)
        if (entry.counted) tally.count(entry.verdict);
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
        bool stats = false;
        SolveOptions limits{.maxStates = 3'000'000, .timeoutSeconds = 30};
    };
    auto request = std::make_shared<Request>();
    CLI::App* command = app.add_subcommand(
        "validate",
        "Check level documents; exits 1 when any of them is unusable or unsolvable, 2 when a "
        "file or folder cannot be read");
    command->add_option("paths", request->paths, "Level documents (.json) or folders of them")
        ->required();
    CLI::Option* solve = command->add_flag("--solve", request->solve,
                                           "Also solve every version: solvability and par");
    command
        ->add_flag("--stats", request->stats,
                   "With --solve: the difficulty measures of every version (docs/difficulty.md)")
        ->needs(solve);
    addSolveLimits(*command, request->limits);
    return {command, [request] {
                std::optional<Solving> solving;
                if (request->solve) solving = Solving{request->limits, request->stats};
                return validatePaths(std::cout, request->paths, solving);
            }};
}
