// daub: the game and the makers' tools behind one command line.
#include <CLI/CLI.hpp>
#include <climits>
#include <cstdio>
#include <new>

#include "app/analysis_commands.h"
#include "app/app_options.h"
#include "app/command_line.h"
#include "app/exit_code.h"
#include "app/game_session.h"
#include "app/puzzle_commands.h"
#include "app/sounds_command.h"
#include "app/stop_signals.h"

// Declared here by hand, so a changed signature in one of the named files must be repeated here or
// the link fails.
Subcommand addReplayCommand(CLI::App& app, AppOptions& options);    // replay_command.cpp
Subcommand addAutoplayCommand(CLI::App& app, AppOptions& options);  // autoplay_command.cpp
Subcommand addCaptureCommand(CLI::App& app, AppOptions& options);   // capture_command.cpp
Subcommand addPlayCommand(CLI::App& app, AppOptions& options);      // play_command.cpp
Subcommand addEditCommand(CLI::App& app, AppOptions& options);      // edit_command.cpp
Subcommand addBoardCommand(CLI::App& app, AppOptions& options);     // edit_command.cpp

// Registers the common options and all subcommands, parses once, then runs the chosen command or,
// without one, the game. Nothing is run before the whole command line has been accepted.
int main(int argc, char** argv) {
    // Declared before the parser and the commands because both keep references to it: the parse
    // fills it in, and the commands read it only when they run.
    AppOptions options;

    CLI::App app{"daub: a puzzle of sponges and paint, and the tools to make its levels"};
    app.set_version_flag("--version", std::string("daub ") + DAUB_VERSION);
    app.add_option("--data-dir", options.dataDir, "Folder of the saved progress and logs");
    app.add_option("--assets", options.assets, "The game's Assets folder");
    app.add_flag("--headless", options.headless, "Run without a window, at a fixed frame time");
    // The callback runs only when the option is present, so seedGiven tells a given --seed 0 from
    // no seed at all; `generate` depends on that difference.
    app.add_option("--seed", options.seed, "Seed of the random source")
        ->check(seedCheck())
        ->each([&](const std::string&) { options.seedGiven = true; });
    app.add_option("--size", options.size, "Window size as WxH")->check(sizeCheck("450x975"));
    app.add_option("--frames", options.frames, "Run this many frames, then quit")
        ->check(wholeNumberCheck(1, INT_MAX));
    // Without --frames there is no known last frame to save, so the parser refuses --screenshot on
    // its own.
    app.add_option("--screenshot", options.screenshot, "Save the last frame as this PNG file")
        ->needs("--frames");
    app.add_flag("--stats", options.stats, "Print the frame statistics as one JSON line on exit");
    // None or one: without a subcommand the loop further down finds no parsed command and the game
    // starts.
    app.require_subcommand(0, 1);
    app.fallthrough();  // the common options may also follow the subcommand
    app.footer(exitCodesFooter({{ExitCode::done, "the game ended"},
                                {ExitCode::negative, "no window could be opened"},
                                {ExitCode::unusable,
                                 "no Assets, no usable data folder, the game is already "
                                 "running on it, or no display (use --headless)"}}) +
               "\n\nEach command's --help lists its own codes. Diagnostics and the log go to "
               "standard error; data to standard output.");
    // Must be filled before the parse, which knows only the commands registered by then, and must
    // stay alive after it: the run closures can own the very variables that the parse writes to,
    // as those of `generate` and `play` do.
    const Subcommand subcommands[] = {addValidateCommand(app, options),
                                      addSimulateCommand(app, options),
                                      addSolveCommand(app, options),
                                      addGenerateCommand(app, options),
                                      addReplayCommand(app, options),
                                      addAutoplayCommand(app, options),
                                      addSoundsCommand(app),
                                      addCaptureCommand(app, options),
                                      addPlayCommand(app, options),
                                      addEditCommand(app, options),
                                      addBoardCommand(app, options)};

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return reportParseError(app, error);  // --help and --version end here too
    }
    // Memory running out is a fault of the machine or the input's size: said, never an abort.
    try {
        // At most one entry can be parsed, so the order of the array does not affect which command
        // runs. Both this path and the game's pass their exit code through StopOnSignals.
        for (const Subcommand& subcommand : subcommands)
            if (subcommand.parser->parsed()) return StopOnSignals::exitCode(subcommand.run());
        return StopOnSignals::exitCode(runGame(options));
    } catch (const std::bad_alloc&) {
        // A fixed text through fputs, so that reporting the lack of memory does not itself build a
        // string.
        std::fputs("daub: out of memory: the input is too large for this machine's memory\n",
                   stderr);
        return ExitCode::unusable;
    }
}
