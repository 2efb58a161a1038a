#pragma once
// The solver's limits as every command that solves takes them: --max-states, --max-memory and
// --timeout.
namespace CLI {
class App;
}
struct SolveOptions;

// Adds both options to `command`, refusing a states limit below 1 and negative seconds; what
// `limits` holds when they are added is shown as the default.
void addSolveLimits(CLI::App& command, SolveOptions& limits);
