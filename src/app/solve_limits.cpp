/*
 * Binds the command-line limits to the caller's SolveOptions, which must outlive parsing because
 * the options keep references to it.
 */
#include "app/solve_limits.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

#include "analysis/solver/solver.h"
#include "app/command_line.h"

void addSolveLimits(CLI::App& command, SolveOptions& limits) {
    command
        .add_option("--max-states", limits.maxStates,
                    "Give up (unknown) after this many distinct states")
        ->check([](const std::string& text) {
            // An empty string means accepted to CLI11. The raw text is tested, so "-5" and "1e6"
            // are refused for their non-digit characters.
            return text.find_first_not_of("0123456789") == std::string::npos && text != "0" &&
                           !text.empty()
                       ? std::string()
                       : std::string("expected a whole number of states, at least 1");
        })
        ->capture_default_str();
    command
        .add_option_function<std::uint64_t>(
            "--max-memory",
            [&limits](std::uint64_t mebibytes) { limits.maxMemoryBytes = mebibytes << 20; },
            "Give up (unknown) where the search would hold more than this many MiB")
        ->check(wholeNumberCheck(1, 1 << 24))
        ->default_str(std::to_string(limits.maxMemoryBytes >> 20));
    command
        .add_option("--timeout", limits.timeoutSeconds,
                    "Give up (unknown) after this many seconds; 0 for no limit")
        ->check(secondsCheck())
        ->capture_default_str();
}
