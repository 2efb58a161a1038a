// daub simulate: swipes applied on the logical board, the result as one JSON object.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/command_line.h"
#include "app/level_input.h"
#include "app/puzzle_commands.h"
#include "core/level_document.h"
#include "core/logical_board.h"
#include "core/move_list.h"
#include "platform/json/json.h"

namespace {
constexpr int unusableInput = 2;

struct SimulateArguments {
    std::string file;
    std::string moves;
    int skill = 0;
};

Json boardJson(const LogicalBoard& board) {
    Json sponges = Json::array();
    for (int k = 0; k < board.spongeCount(); ++k) {
        const GridCell cell = board.spongeCells()[k];
        const Paint paint = board.spongePaint(k);
        sponges.push_back({{"row", cell.row},
                           {"col", cell.col},
                           {"colorCode", paint.colorCode},
                           {"patternCode", paint.patternCode}});
    }
    Json tiles = Json::array();
    for (int t = 0; t < static_cast<int>(board.tiles().size()); ++t) {
        const BoardTile& tile = board.tiles()[t];
        const Paint paint = board.tilePaint(t);
        tiles.push_back({{"row", tile.cell.row},
                         {"col", tile.cell.col},
                         {"goalColor", tile.goal.colorCode},
                         {"goalPattern", tile.goal.patternCode},
                         {"color", paint.colorCode},
                         {"pattern", paint.patternCode}});
    }
    return {{"solved", board.isSolved()},
            {"coloredCorrectly", board.isColoredCorrectly()},
            {"sponges", std::move(sponges)},
            {"tiles", std::move(tiles)}};
}

int simulate(const SimulateArguments& arguments) {
    const PlayedLevelRead played = readPlayedLevelFile(arguments.file, arguments.skill);
    if (!played.document) return played.failureExit;
    const std::optional<LevelDocument>& document = played.document;

    LogicalBoard board(*document);
    const MoveListRead moves = readMoveList(arguments.moves, board.spongeCount());
    if (!moves.error.empty()) {
        std::cerr << arguments.file << ": " << moves.error << " (--moves)\n";
        return unusableInput;
    }
    for (const SpongeMove& move : moves.moves) board.applySwipe(move.sponge, move.direction);
    std::cout << writeCompact(boardJson(board)) << '\n';
    return 0;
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
    return {command, [arguments] { return simulate(*arguments); }};
}
