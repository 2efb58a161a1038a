// daub simulate: swipes applied on the logical board, the result as one JSON object.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/command_line.h"
#include "app/level_input.h"
#include "app/puzzle_commands.h"
#include "core/board_report.h"
#include "core/level_document.h"
#include "core/logical_board.h"
#include "core/move_list.h"
#include "platform/json/json.h"

namespace {

// Filled by the parser and read once `run` is called; a skill of 0 is what stays when --skill is
// left out.
struct SimulateArguments {
    std::string file;
    std::string moves;
    int skill = 0;
};

// Reads the level for analysis rather than for the scene, so no engine, window or store is
// involved: the swipes go straight to the logical board.
int simulate(const SimulateArguments& arguments) {
    const PlayedLevelRead played =
        readPlayedLevelFile(arguments.file, arguments.skill, LevelUse::Analysis);
    if (!played.document) return played.failureExit;
    const std::optional<LevelDocument>& document = played.document;

    LogicalBoard board(*document);
    // The board is built first because its sponge count bounds the K of each swipe.
    const MoveListRead moves = readMoveList(arguments.moves, board.spongeCount());
    if (!moves.error.empty()) {
        std::cerr << arguments.file << ": " << moves.error << " (--moves)\n";
        return ExitCode::unusable;
    }
    // The whole list has been parsed by now, so a bad entry at its end stops the command before
    // the first swipe. Each swipe acts on the board that the earlier ones left.
    for (const SpongeMove& move : moves.moves) board.applySwipe(move.sponge, move.direction);
    std::cout << writeCompact(boardReport(board)) << '\n';
    return ExitCode::done;
}
}  // namespace

Subcommand addSimulateCommand(CLI::App& app, AppOptions& options) {
    (void)options;
    auto arguments = std::make_shared<SimulateArguments>();
    CLI::App* command = app.add_subcommand(
        "simulate", "Apply swipes to a level on the logical board and print the result as JSON");
    command->footer(
        exitCodesFooter({{ExitCode::done, "the board after the swipes was printed"},
                         {ExitCode::unusable, "the document or the swipes cannot be used"}}));
    command->add_option("file", arguments->file, "The level document (.json)")->required();
    command->add_option("--moves", arguments->moves,
                        "Swipes \"K:DIR K:DIR ...\": K the sponge's number, DIR UP, DOWN, LEFT "
                        "or RIGHT");
    command->add_option("--skill", arguments->skill,
                        "Skill level: above 0 plays alternative N - 1 when there is one");
    // The shared pointer is captured by value: it keeps the parsed arguments alive after this
    // function returns.
    return {command, [arguments] { return simulate(*arguments); }};
}
