// Every version of every pack level played on MainFinal through the finger agrees with the
// logical board: the solver's solution wins in both, the solution less its last swipe in neither.
#include <filesystem>

#include "analysis/solver/level_versions.h"
#include "analysis/solver/solve_report.h"
#include "core/board_report.h"
#include "core/level_files.h"
#include "core/logical_board.h"
#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"

namespace {
namespace fs = std::filesystem;

const fs::path levelsFolder = fs::path(DAUB_SOURCE_ASSETS) / "Resources" / "Levels";

// Called while the tests are being registered, before any of them runs, so that each file becomes
// a test of its own and a failure names its level.
std::vector<fs::path> packFiles() {
    std::vector<fs::path> files;
    for (const char* list : {"MAIN_LEVELS", "HARD_LEVELS", "BONUS_LEVELS", "TUTORIAL"})
        for (const fs::path& path : levelFilesIn(levelsFolder / list).files) files.push_back(path);
    return files;
}

// What daub simulate prints of the board.
Json simulated(const LevelDocument& document, const std::vector<SpongeMove>& moves) {
    LogicalBoard board(document);
    for (const SpongeMove& move : moves) board.applySwipe(move.sponge, move.direction);
    return boardReport(board);
}

// The stage is made anew for each call, so no replay starts on a scene that an earlier one has
// played on.
Json replayed(const TextAsset& document, int skill, const std::vector<SpongeMove>& moves) {
    MainFinalStage stage;
    const ReplayReport report = replayLevel(stage.engine, {document, moves, 1.5, skill});
    return report.board;
}

class ReplayPack : public testing::TestWithParam<fs::path> {};
}  // namespace

TEST_P(ReplayPack, TheSceneAgreesWithTheLogicalBoard) {
    const std::optional<std::string> text = readLevelFile(GetParam()).text;
    ASSERT_TRUE(text);
    const TextAsset asset{GetParam().stem().string(), *text};
    const std::vector<LevelVersion> versions = levelVersions(readLevelDocument(*text).document);
    // The index of a version doubles as the skill handed to the replay: the scene gets the whole
    // file and this number, while the solver and the logical board get the version's own document.
    for (int skill = 0; skill < static_cast<int>(versions.size()); ++skill) {
        SCOPED_TRACE(versions[static_cast<size_t>(skill)].name);
        const LevelDocument& document = versions[static_cast<size_t>(skill)].read.document;
        const LevelSolveReport solved = solveLevel(document, {400'000, 0});
        // A version without a solution ends the test here, since there is nothing to play; the
        // later versions of the file are then not tried.
        ASSERT_EQ(solved.result.status, SolveStatus::Solved);
        std::vector<SpongeMove> moves = solved.result.moves;
        // The flag is also the verdict expected of the scene: true for the full solution, false
        // once its last swipe is gone.
        for (bool whole : {true, false}) {
            const Json expected = simulated(document, moves);
            const Json board = replayed(asset, skill, moves);
            EXPECT_EQ(board["solved"], whole);
            EXPECT_EQ(board["gameOver"], whole);
            // These must match the logical board too, which after the shortened list compares an
            // unfinished position and not just the lack of a win.
            for (const char* member : {"solved", "sponges", "tiles"})
                EXPECT_EQ(board[member], expected[member])
                    << member << " after " << writeMoveList(moves);
            moves.pop_back();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pack, ReplayPack, testing::ValuesIn(packFiles()),
                         [](const testing::TestParamInfo<fs::path>& info) {
                             // The folder is part of the name because names must differ within the
                             // suite, and two lists may hold files with the same stem:
                             // TUTORIAL/Tutorial1.json becomes TUTORIAL_Tutorial1.
                             return info.param.parent_path().filename().string() + "_" +
                                    info.param.stem().string();
                         });
