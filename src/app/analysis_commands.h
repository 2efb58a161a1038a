#pragma once
// The analysis layer's commands, added to the command line; main runs the one that was given.
#include "app/subcommand.h"

struct AppOptions;

// daub solve FILE [--skill N] [--max-states N] [--timeout S]: the shortest solution as
// "K:DIR …", then its length and the states explored. Exit 0 solved, 1 unsolvable, 3 unknown,
// 2 unusable document.
Subcommand addSolveCommand(CLI::App& app, AppOptions& options);
// daub generate --count N --size RxC --sponges K --colors C [--walls] [--unpaintable]
// [--patterns] [--one-move] [--min-par P] --out DIR [--seed S] [--jobs J]: levels made by
// search, each proven solvable with at least the asked par, written under the next free names.
Subcommand addGenerateCommand(CLI::App& app, AppOptions& options);
