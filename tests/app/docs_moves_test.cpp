// The docs show commands that play a level of the pack with its moves ("daub replay
// Assets/….json --moves "…""). A re-made level would leave them showing moves that no longer
// solve it: every such command is read from docs/*.md and its moves played on the logical board.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/level_document.h"
#include "core/level_files.h"
#include "core/logical_board.h"
#include "core/move_list.h"

namespace {
namespace fs = std::filesystem;

struct ShownCommand {
    std::string where;  // the doc and the line, for the failure message
    std::string level;  // the path from the source tree's root
    std::string moves;
};

// A command's lines are joined where a line ends in a backslash.
std::vector<ShownCommand> commandsIn(const fs::path& doc) {
    static const std::regex played(R"re(daub \w+ (Assets/\S+\.json)\s.*--moves "([^"]*)")re");
    std::vector<ShownCommand> found;
    std::ifstream in(doc);
    std::string line, command;
    for (int number = 1; std::getline(in, line); ++number) {
        const bool continued = !line.empty() && line.back() == '\\';
        command += continued ? line.substr(0, line.size() - 1) : line;
        if (continued) continue;
        if (std::smatch match; std::regex_search(command, match, played))
            found.push_back(
                {doc.filename().string() + ":" + std::to_string(number), match[1], match[2]});
        command.clear();
    }
    return found;
}

TEST(DocsMoves, EveryShownSolutionSolvesItsLevel) {
    const fs::path root = fs::path(DAUB_SOURCE_ASSETS).parent_path();
    std::vector<ShownCommand> shown;
    for (const auto& entry : fs::directory_iterator(root / "docs"))
        if (entry.path().extension() == ".md")
            for (ShownCommand& command : commandsIn(entry.path())) shown.push_back(command);
    ASSERT_FALSE(shown.empty()) << "docs/flight.md shows a solved level";

    for (const ShownCommand& command : shown) {
        SCOPED_TRACE(command.where);
        const LevelFileRead file = readLevelFile(root / command.level);
        ASSERT_TRUE(file.text) << command.level << ": " << file.error;
        const LevelReadResult level = readLevelDocument(*file.text);
        ASSERT_TRUE(level.usable()) << command.level;
        LogicalBoard board(level.document);
        const MoveListRead moves = readMoveList(command.moves, board.spongeCount());
        ASSERT_EQ(moves.error, "");
        for (const SpongeMove& move : moves.moves)
            EXPECT_TRUE(board.applySwipe(move.sponge, move.direction))
                << "a shown move does not move: " << writeMoveList({move});
        EXPECT_TRUE(board.isSolved()) << command.level << " is not solved by " << command.moves;
    }
}

}  // namespace
