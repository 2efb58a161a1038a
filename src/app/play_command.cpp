// daub play: one level document played in the game's window, as a maker tries a level; a win
// plays it again.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/command_line.h"
#include "app/game_session.h"
#include "app/level_input.h"
#include "app/subcommand.h"
#include "core/level_files.h"

namespace {
int play(const AppOptions& options, const std::string& file) {
    // The faults of a document are reported as the other commands report them, before a window.
    const PlayedLevelRead played = readPlayedLevelFile(file, 0, LevelUse::Scene);
    if (!played.document) return played.failureExit;
    const TextAsset document{std::filesystem::path(file).stem().string(),
                             readLevelFile(file).text.value_or("")};
    return runGame(options, {.scene = {}, .playedDocument = document, .makersFolder = {}});
}
}  // namespace

Subcommand addPlayCommand(CLI::App& app, AppOptions& options) {
    auto file = std::make_shared<std::string>();
    CLI::App* command =
        app.add_subcommand("play", "Play one level document in the window; a win plays it again");
    command->footer(exitCodesFooter(
        {{ExitCode::done, "the game ended"},
         {ExitCode::negative, "no window could be opened"},
         {ExitCode::unusable,
          "the document cannot be used, there is no display (use --headless), or no Assets"}}));
    command->add_option("file", *file, "The level document (.json)")->required();
    return {command, [file, &options] { return play(options, *file); }};
}
