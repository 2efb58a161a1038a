// The level pack the game ships: every document valid, every played version proven solvable with
// a solution that replays on the logical board, and the lists shaped as level progression and the
// tutorial expect them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "analysis/solver/level_versions.h"
#include "analysis/solver/solve_report.h"
#include "core/level_files.h"

namespace {
namespace fs = std::filesystem;

const fs::path levelsFolder = fs::path(DAUB_SOURCE_ASSETS) / "Resources" / "Levels";
// Every pack level solves well under this; the search stops here rather than run long in a
// sanitizer build when a level has grown too hard to ship.
SolveOptions packLimits() {
    return {400'000, 0};
}

// One test parameter. list is the folder's name and also decides which extra rules the file has to
// meet.
struct PackFile {
    std::string list;  // MAIN_LEVELS, HARD_LEVELS, BONUS_LEVELS, TUTORIAL
    fs::path path;
};
// Test listings name the file, not the bytes of the parameter.
void PrintTo(const PackFile& file, std::ostream* out) {
    *out << file.list << '/' << file.path.filename().string();
}

// Called when the tests are registered, before the first one runs. Each file becomes a test of its
// own, so a level added to one of these folders is covered without a change here.
std::vector<PackFile> packFiles() {
    std::vector<PackFile> files;
    for (const char* list : {"MAIN_LEVELS", "HARD_LEVELS", "BONUS_LEVELS", "TUTORIAL"})
        for (const fs::path& path : levelFilesIn(levelsFolder / list).files)
            files.push_back({list, path});
    return files;
}

std::vector<fs::path> listOf(const char* list) {
    return levelFilesIn(levelsFolder / list).files;
}

// Every error and warning becomes a failure of the calling test, but the function goes on, so one
// run shows all issues of a file. A file that cannot be read yields an empty document, which
// callers then go on to check.
LevelDocument readPackLevel(const fs::path& path) {
    const std::optional<std::string> text = readLevelFile(path).text;
    if (!text) {
        ADD_FAILURE() << path << " cannot be read";
        return {};
    }
    const LevelReadResult read = readLevelDocument(*text);
    for (const DocumentIssue& issue : read.errors)
        ADD_FAILURE() << issue.what << " (" << issue.where << ")";
    for (const DocumentIssue& issue : read.warnings)
        ADD_FAILURE() << "warning: " << issue.what << " (" << issue.where << ")";
    return read.document;
}

// Gets the par from the solver and checks the solution by replaying it on a fresh board. The
// expectations do not stop the function, so a caller receives report.par even after a failure.
int solvedPar(const LevelDocument& document) {
    const LevelSolveReport report = solveLevel(document, packLimits());
    EXPECT_EQ(report.result.status, SolveStatus::Solved) << solveSummary(report.result);
    for (const std::string& warning : report.warnings) ADD_FAILURE() << warning;
    LogicalBoard board(document);
    // A swipe that the board answers with false fails too, so a solution may not contain idle
    // moves.
    for (const SpongeMove& move : report.result.moves)
        EXPECT_TRUE(board.applySwipe(move.sponge, move.direction));
    EXPECT_TRUE(board.isSolved()) << "the solution does not replay: "
                                  << writeMoveList(report.result.moves);
    return report.par;
}

class PackLevel : public testing::TestWithParam<PackFile> {};

TEST_P(PackLevel, EveryVersionIsValidAndSolvable) {
    const LevelDocument base = readPackLevel(GetParam().path);
    for (const LevelVersion& version : levelVersions(base)) {
        SCOPED_TRACE(version.name);
        // An unusable version ends the test here, since its document cannot be judged; the
        // expectations after it let the remaining versions run.
        ASSERT_TRUE(version.read.usable()) << version.read.errors[0].what;
        EXPECT_TRUE(version.read.warnings.empty());
        EXPECT_GE(solvedPar(version.read.document), 2);
        EXPECT_GE(version.read.document.grid.rows, 4);
        EXPECT_LE(version.read.document.grid.rows, 14);
        EXPECT_GE(version.read.document.grid.cols, 4);
        EXPECT_LE(version.read.document.grid.cols, 14);
    }
    // These rules concern the file as a whole, so they are checked once on the base document and
    // not for each version.
    if (GetParam().list != "TUTORIAL") {
        EXPECT_FALSE(base.tutorialInd) << "only the tutorial has tutorial steps";
        EXPECT_TRUE(base.tag && !base.tag->empty()) << "every level is grouped by a tag";
    }
    if (GetParam().list == "HARD_LEVELS") {
        EXPECT_GE(base.difficulty, 1);
        EXPECT_LE(base.difficulty, 6);
    }
}

// The name joins the list's first word and the file's stem: MAIN_LEVELS with Qel0001.json gives
// MAIN_Qel0001. TUTORIAL has no underscore, so find returns npos and substr keeps the whole word.
// The prefix keeps equal file names in different lists apart, as test names must be unique.
INSTANTIATE_TEST_SUITE_P(Pack, PackLevel, testing::ValuesIn(packFiles()), [](const auto& info) {
    return info.param.list.substr(0, info.param.list.find('_')) + "_" +
           info.param.path.stem().string();
});

TEST(Pack, ListsAreLongEnoughAndNamedInPlayOrder) {
    const std::vector<fs::path> main = listOf("MAIN_LEVELS");
    EXPECT_GE(main.size(), 100u);
    EXPECT_GE(listOf("HARD_LEVELS").size(), 20u);
    EXPECT_GE(listOf("BONUS_LEVELS").size(), 5u);
    // Names count from 1 without gaps and are padded to four digits: index 0 is Qel0001.json,
    // index 99 is Qel0100.json. std::min stops the unsigned subtraction from wrapping once a
    // number has more than four digits.
    for (std::size_t i = 0; i < main.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        EXPECT_EQ(main[i].filename(),
                  "Qel" + std::string(4 - std::min<std::size_t>(4, number.size()), '0') + number +
                      ".json");
    }
}

TEST(Pack, HardLevelsSpanTheDifficulties) {
    std::set<int> difficulties;
    for (const fs::path& path : listOf("HARD_LEVELS"))
        difficulties.insert(readPackLevel(path).difficulty);
    // The set drops repeats, so this asks for at least one level of each difficulty from 1 to 6
    // and for no other value.
    EXPECT_EQ(difficulties, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST(Pack, MainListStartsSmallAndGrowsIntoEveryFeature) {
    const std::vector<fs::path> main = listOf("MAIN_LEVELS");
    ASSERT_GE(main.size(), 3u);
    // These count levels, not occurrences: each condition in the loop adds 0 or 1, however many
    // walls or patterns a level has.
    int alternatives = 0, walls = 0, unpaintable = 0, patterns = 0, oneMove = 0;
    std::set<std::size_t> spongeCounts;
    std::map<std::string, int> tags;
    for (std::size_t i = 0; i < main.size(); ++i) {
        const LevelDocument level = readPackLevel(main[i]);
        // The first three levels have one sponge, one colour and at most 25 cells, such as 5 by 5.
        if (i < 3) {
            EXPECT_EQ(level.sponges.size(), 1u) << main[i];
            EXPECT_EQ(level.colors.size(), 1u) << main[i];
            EXPECT_LE(level.grid.rows * level.grid.cols, 25) << main[i];
        }
        const auto& cells = level.grid.cells;
        alternatives += !level.alternatives.empty();
        // A wall can be a cell of its own or an entry in the separate walls list; either makes the
        // level count.
        walls +=
            std::count(cells.begin(), cells.end(), CellCode::wallBlock) > 0 || !level.walls.empty();
        unpaintable += std::count(cells.begin(), cells.end(), CellCode::unpaintable) > 0;
        patterns += !level.goalPatterns.empty();
        oneMove += level.disableAfterFirstMove.has_value();
        spongeCounts.insert(level.sponges.size());
        if (level.tag) ++tags[*level.tag];
    }
    // Asks for at least a quarter of the levels without a rounding division: 100 levels need 25
    // with alternatives, 101 need 26.
    EXPECT_GE(alternatives * 4, static_cast<int>(main.size()));
    EXPECT_GT(walls, 0);
    EXPECT_GT(unpaintable, 0);
    EXPECT_GT(patterns, 0);
    EXPECT_GT(oneMove, 0);
    for (std::size_t sponges : {1u, 2u, 3u}) EXPECT_TRUE(spongeCounts.count(sponges)) << sponges;
    for (const auto& [tag, count] : tags)
        EXPECT_GE(count, 2) << "a tag groups similar levels: " << tag;
}

// Thirds of the main list: each needs more swipes on average than the one before.
TEST(Pack, ParRisesThroughTheMainList) {
    const std::vector<fs::path> main = listOf("MAIN_LEVELS");
    std::vector<int> pars;
    for (const fs::path& path : main) pars.push_back(solvedPar(readPackLevel(path)));
    // The division rounds down and the last part takes the rest: 100 levels give parts of 33, 33
    // and 34.
    const std::size_t third = pars.size() / 3;
    // With fewer than three levels the first part would be empty and its mean would divide by 0.
    ASSERT_GT(third, 0u);
    // Averages the half-open range from..to, so neighbouring parts share no level.
    auto mean = [&](std::size_t from, std::size_t to) {
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += pars[i];
        return sum / static_cast<double>(to - from);
    };
    const double first = mean(0, third), middle = mean(third, 2 * third),
                 last = mean(2 * third, pars.size());
    EXPECT_LT(first, middle);
    EXPECT_LT(middle, last);
}
}  // namespace

namespace {
// The tutorial gate's order of directions (index 0 RIGHT, 1 UP, 2 LEFT, 3 DOWN).
MOVE_DIRECTION gateDirection(int index) {
    constexpr MOVE_DIRECTION order[] = {MOVE_DIRECTION::RIGHT, MOVE_DIRECTION::UP,
                                        MOVE_DIRECTION::LEFT, MOVE_DIRECTION::DOWN};
    // The index is not checked here; the caller has to make sure it is between 0 and 3.
    return order[index];
}

// Plays the scripted swipes on the logical board and requires that they solve the level, with no
// step wasted.
TEST(Pack, TutorialStepsSolveTheTutorialLevel) {
    const LevelDocument tutorial = readPackLevel(levelsFolder / "TUTORIAL" / "Tutorial1.json");
    const std::optional<std::string> text =
        readLevelFile(levelsFolder / "TUTORIAL" / "Tutorial1_sequence.txt").text;
    ASSERT_TRUE(text);
    const JsonReadResult read = readJson(*text);
    ASSERT_TRUE(read) << read.error;
    const Json& sequence = read.value.at("tutorialSequence");

    ASSERT_EQ(tutorial.tutorialInd, 0);
    // Despite its name this holds the number of steps, not the last index: a sequence of 3 entries
    // needs a 3.
    ASSERT_EQ(tutorial.maxTutorialSeqInd, static_cast<int>(sequence.size()));
    ASSERT_EQ(tutorial.sponges.size(), 1u) << "the gate allows one direction for every sponge";
    LogicalBoard board(tutorial);
    for (std::size_t step = 0; step < sequence.size(); ++step) {
        // Looked at before each swipe, so the script cannot carry on after the level is already
        // solved.
        EXPECT_FALSE(board.isSolved()) << "solved before step " << step;
        const int index = sequence[step].get<int>();
        // Has to be an assertion, because the next step uses index to read an array of four
        // directions.
        ASSERT_TRUE(index >= 0 && index < 4);
        // The tutorial only advances on a slide that changes the sponge's cell.
        EXPECT_TRUE(board.applySwipe(0, gateDirection(index))) << "step " << step;
    }
    EXPECT_TRUE(board.isSolved());
    // The script must also be as short as the solver's answer, so a detour that still solves the
    // level fails.
    EXPECT_EQ(solvedPar(tutorial), tutorial.maxTutorialSeqInd);
}
}  // namespace
