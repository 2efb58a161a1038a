#pragma once
// The analysis layer's commands. Like the puzzle commands, each callback ends by throwing
// CLI::RuntimeError with the command's exit code (0 included).
namespace CLI {
class App;
}
struct AppOptions;

// daub solve FILE [--skill N] [--max-states N] [--timeout S]: the shortest solution as
// "K:DIR …", then its length and the states explored. Exit 0 solved, 1 unsolvable, 3 unknown,
// 2 unusable document.
void addSolveCommand(CLI::App& app, AppOptions& options);
// daub generate --count N --size RxC --sponges K --colors C [--walls] [--unpaintable]
// [--patterns] [--one-move] [--min-par P] --out DIR [--seed S] [--jobs J]: levels made by
// search, each proven solvable with at least the asked par, written under the next free names.
void addGenerateCommand(CLI::App& app, AppOptions& options);
