#pragma once
// The puzzle layer's commands, added to the command line; main runs the one that was given.
#include "app/subcommand.h"

struct AppOptions;

// daub validate PATH…: level documents or folders of them; exit 1 when any is unusable, 2 when a
// file or folder cannot be read.
Subcommand addValidateCommand(CLI::App& app, AppOptions& options);
// daub simulate FILE --moves "K:DIR …" [--skill N]: the logical board's result as JSON; exit 2
// for an unusable document or a bad move list.
Subcommand addSimulateCommand(CLI::App& app, AppOptions& options);
