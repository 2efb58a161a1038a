// daub solve: the solver's answer for one level document.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "analysis/solver/solve_report.h"
#include "app/analysis_commands.h"
#include "app/app_options.h"
#include "app/command_line.h"
#include "app/level_input.h"
#include "app/solve_limits.h"
#include "core/level_document.h"

namespace {

// `limits` starts with the defaults of SolveOptions, and addSolveLimits binds its options straight
// to this member.
struct SolveArguments {
    std::string file;
    int skill = 0;
    SolveOptions limits;
};

// Keeps "no solution exists" apart from "not found within the limits", so a script can tell a
// proof from a search that gave up.
int exitCodeOf(SolveStatus status) {
    switch (status) {
        case SolveStatus::Solved:
            return ExitCode::done;
        case SolveStatus::Unsolvable:
            return ExitCode::negative;
        case SolveStatus::Unknown:
            return ExitCode::unknown;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new status is not handled.
    return ExitCode::unknown;
}

// A long search shows how far it got on one line of standard error, when a person watches it;
// a log or a pipe gets nothing.
SolveOptions withTerminalProgress(SolveOptions limits) {
    // `limits` is a copy, so the callback set below never ends up in the parsed arguments.
    if (::isatty(STDERR_FILENO) != 1) return limits;
    limits.progress = [](std::uint64_t states, int depth) {
        // The carriage return goes back to the start of the line, so each update overwrites the
        // one before instead of scrolling.
        std::cerr << "\rsolve: " << states << " states, depth " << depth << std::flush;
    };
    return limits;
}

int solveFile(const SolveArguments& arguments) {
    const PlayedLevelRead played =
        readPlayedLevelFile(arguments.file, arguments.skill, LevelUse::Analysis);
    if (!played.document) return played.failureExit;
    const std::optional<LevelDocument>& document = played.document;

    const SolveOptions limits = withTerminalProgress(arguments.limits);
    const LevelSolveReport report = solveLevel(*document, limits);
    // Progress was left without a line break; returning to column one and erasing to the line's
    // end clears it before warnings or the answer appear.
    if (limits.progress) std::cerr << "\r\033[K" << std::flush;
    for (const std::string& warning : report.warnings)
        std::cerr << arguments.file << ": warning: " << warning << '\n';
    const SolveResult& result = report.result;
    // The answer goes to standard output, with the move list alone on the first line so that it
    // can be cut out and used again; warnings stay on standard error.
    if (result.status == SolveStatus::Solved) {
        std::cout << writeMoveList(result.moves) << '\n'
                  << "moves: " << result.moves.size() << '\n'
                  << "states: " << result.states << '\n';
    } else if (result.status == SolveStatus::Unsolvable) {
        std::cout << "unsolvable\nstates: " << result.states << '\n';
    } else {
        std::cout << "unknown (the " << result.limitName()
                  << " limit was reached)\nstates: " << result.states << '\n';
    }
    return exitCodeOf(result.status);
}
}  // namespace

Subcommand addSolveCommand(CLI::App& app, AppOptions& options) {
    (void)options;
    auto arguments = std::make_shared<SolveArguments>();
    CLI::App* command = app.add_subcommand(
        "solve",
        "Find a level's shortest solution: its swipes, their count and the states searched");
    command->footer(exitCodesFooter({{ExitCode::done, "solved"},
                                     {ExitCode::negative, "unsolvable"},
                                     {ExitCode::unusable, "the document cannot be used"},
                                     {ExitCode::unknown, "a limit was reached first"}}));
    command->add_option("file", arguments->file, "The level document (.json)")->required();
    command->add_option("--skill", arguments->skill,
                        "Skill level: above 0 solves alternative N - 1 when there is one");
    // Must follow the construction of `arguments`, whose current limits become the defaults shown
    // in the help.
    addSolveLimits(*command, arguments->limits);
    return {command, [arguments] { return solveFile(*arguments); }};
}
