// The grid model on a level node: init from the BlockGrid, the position conversions, the slide
// rule with marks, taken cells, edge walls and roll stripes, and the colour test.
#include "core/components/level_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "core/components/block_grid.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "registry/global_ref.h"

namespace {
using D = MOVE_DIRECTION;

// Each test gets a fresh scene. build() may run several times in one test, and each call then adds
// another level node and another model to that same scene.
struct GridModel : testing::Test {
    // A level node at `anchor` carrying a BlockGrid of `document`, and the model built on it.
    LevelController& build(const std::string& document, Vec3 anchor = {0, 0, 0}, int skill = 0) {
        Node& level = engine.activeScene().createNode("Qel0001");
        level.setPosition(anchor);
        BlockGrid& blockGrid = level.addComponent<BlockGrid>();
        blockGrid.levelAsset = TextAsset{"Qel0001", document};
        blockGrid.playerLevel = skill;
        // The BlockGrid is not initialised here, so its asset and skill, like the model's grid
        // node, have to be set before model.init(). The tests compare what that one call produces
        // with the document.
        LevelController& model =
            engine.activeScene().createNode("LevelController").addComponent<LevelController>();
        model.grid = level;
        model.init();
        return model;
    }

    // Here `more` is spliced directly behind the grid, so it must be empty or start with a comma.
    // The colour list has two entries, which makes 101 and 102 the usable tile codes. A grid with
    // 103 would be an unusable document.
    static std::string level(const std::string& grid, const std::string& more = "") {
        return R"({"gridData":)" + grid + more +
               R"(,"drawObjData":[{"colorCode":101}],"colorData":[{"drawCol":"RED"},{"drawCol":"TEAL"}]})";
    }

    // Declared before the engine, so the capture is running while the engine is constructed and is
    // destroyed after it.
    Log::Capture log;
    Engine engine;
};

const Color colorA{1, 0, 0, 1};
const Color colorB{0, 0, 1, 1};

// Joins the two parallel global lists by index, so a test can compare start and colour of a stripe
// together. Both lists must have the same length.
std::vector<std::pair<float, Color>> rollStripes() {
    std::vector<std::pair<float, Color>> stripes;
    EXPECT_EQ(GlobalRef::currentRollColors.size(), GlobalRef::currentRollLimits.size());
    for (std::size_t k = 0; k < GlobalRef::currentRollColors.size(); ++k)
        stripes.emplace_back(GlobalRef::currentRollLimits[k], GlobalRef::currentRollColors[k]);
    return stripes;
}
}  // namespace

TEST_F(GridModel, BeforeInitTheModelHoldsTheInitialGrid) {
    const IntGrid grid = LevelController::initialGrid();
    ASSERT_EQ(grid.rows, 15);
    ASSERT_EQ(grid.cols, 15);
    // A bare model, without node or init(), already has to hold this grid.
    EXPECT_EQ(LevelController().level, grid);
    for (int c = 0; c < 14; ++c) EXPECT_EQ(grid.at(7, c), 0) << c;
    EXPECT_EQ(grid.at(7, 14), 1);
    EXPECT_EQ(grid.at(4, 7), 2);
    EXPECT_EQ(grid.at(14, 2), 1);
    EXPECT_EQ(grid.at(0, 5), 0);
}

TEST_F(GridModel, InitTakesTheGridOfTheLevelNodeAndRegisters) {
    LevelController& model = build(level("[[1,101,0],[3,102,1]]"));
    EXPECT_TRUE(log.contains("initLevel"));
    // "asa" is logged on the grid text path, so its absence shows that the grid came from the
    // level node.
    EXPECT_FALSE(log.contains("asa"));
    EXPECT_EQ(GlobalRef::levelControllerScript.get(), &model);
    ASSERT_TRUE(model.currentGrid);
    EXPECT_EQ(model.level, (IntGrid{2, 3, {1, 101, 0, 3, 102, 1}}));
    // The marks start as a grid of the same shape filled with 0, and 0 means that no sponge has
    // marked the cell.
    EXPECT_EQ(model.currentColors, IntGrid::filled(2, 3, 0));
    EXPECT_TRUE(model.takenPositions.empty());
}

// Base and alternative differ in width, so the column count tells which was played: 1 for skill 0,
// 4 for skill 1. The raw strings keep their backslashes because the alternative is itself a quoted
// string inside the document.
TEST_F(GridModel, ASkilledPlayerGetsTheAlternativesGrid) {
    const std::string alternative = R"({\"gridData\":[[101,101,101,101]],)"
                                    R"(\"drawObjData\":[{\"colorCode\":101}],)"
                                    R"(\"colorData\":[{\"drawCol\":\"RED\"}]})";
    const std::string document =
        level("[[101]]", R"(,"alternatives":[{"levelString":")" + alternative + R"("}])");
    EXPECT_EQ(build(document, {}, 0).level.cols, 1);
    EXPECT_EQ(build(document, {}, 1).level.cols, 4);
}

TEST_F(GridModel, TheGridTextPathReadsTheModelsOwnAsset) {
    LevelController& model =
        engine.activeScene().createNode("LevelController").addComponent<LevelController>();
    model.generateLevel = true;
    // Every row needs the blank before its line feed, or its last cell would be dropped as the
    // ignored last token. The final line feed adds a third row of zeros.
    model.levelAsset = TextAsset{"grid", "1 0 1 \n0 3 0 \n"};
    model.init();
    EXPECT_TRUE(log.contains("asa"));
    EXPECT_EQ(model.level, (IntGrid{3, 3, {1, 0, 1, 0, 3, 0, 0, 0, 0}}));
}

// The offset is anchor.x minus the column count halved in whole numbers: 5 and 4 columns both give
// -2, and 3 columns at anchor 0.5 give 0.5 - 1 = -0.5. An even grid is therefore not centred on
// its anchor.
TEST_F(GridModel, CellCentresFollowTheAnchorAndTheColumnCount) {
    struct Case {
        std::string grid;
        Vec3 anchor;
        float offsetX;
    };
    for (const Case& c :
         {Case{"[[1,1,1,1,1]]", {0, 0, 0}, -2.0f}, Case{"[[1,1,1,1]]", {0, 0, 0}, -2.0f},
          Case{"[[1,1,1,1]]", {3, 0, 5}, 1.0f}, Case{"[[1,1,1]]", {0.5f, 0, 0}, -0.5f}}) {
        LevelController& model = build(level(c.grid), c.anchor);
        EXPECT_FLOAT_EQ(model.getOffsetX(), c.offsetX) << c.grid;
        // The arguments are row, then column, while getIndexAtPos answers column first, so (2, 1)
        // comes back as (1, 2). These grids have a single row, so row 2 also shows that the
        // conversion does not limit the row.
        const Vec3 centre = model.getPositionAt(2, 1);
        EXPECT_FLOAT_EQ(centre.x, c.offsetX + 1) << c.grid;
        EXPECT_FLOAT_EQ(centre.y, 0.0f);
        EXPECT_FLOAT_EQ(centre.z, c.anchor.z - 2) << c.grid;
        EXPECT_EQ(model.getIndexAtPos(centre), Vec2(1, 2)) << c.grid;
    }
}

TEST_F(GridModel, PositionsOffACentreMapToColumnZeroAndAnUnroundedRow) {
    LevelController& model = build(level("[[1,1,1,1,1]]"), {0, 0, 1});
    // With 5 columns the offset is -2, so x 0.3 would be column 2.3, which is no centre and gives
    // 0. The row is anchor.z - z = 1 + 1.5 = 2.5 and stays unrounded.
    EXPECT_EQ(model.getIndexAtPos({0.3f, 0, -1.5f}), Vec2(0, 2.5f));
    EXPECT_EQ(model.getIndexAtPos({2.0f, 0, 1}), Vec2(4, 0));
}

TEST_F(GridModel, ASpongeInColumnZeroToldToGoLeftStaysAndMarksItsCell) {
    LevelController& model = build(level("[[101,101]]"));
    // Leftovers are put into the global lists first, so the empty result below proves that a move
    // clears them even when the sponge stays where it is.
    GlobalRef::currentRollColors = {colorA};
    GlobalRef::currentRollLimits = {0.0f};
    EXPECT_EQ(model.getDestinationIndex(D::LEFT, {0, 0}, 102), Vec2(0, 0));
    EXPECT_EQ(model.currentColors.at(0, 0), 102);
    EXPECT_EQ(model.currentColors.at(0, 1), 0);
    EXPECT_TRUE(rollStripes().empty());
}

// The sponge starts in column 1 and stops in column 4, in front of the border code 1. Code 3 in
// column 3 does not stop it and is marked as well, but yields no colour. Two colours are passed,
// so the stripes start at -0.5 and 0.
TEST_F(GridModel, ASlideCrossesUnpaintableFloorMarksItAndPassesOnlyTileColours) {
    LevelController& model = build(level("[[1,101,101,3,101,1]]"));
    std::vector<std::pair<int, int>> asked;
    model.tileColorAt = [&](int row, int col) -> std::optional<Color> {
        asked.emplace_back(row, col);
        if (model.level.at(row, col) <= 100) return std::nullopt;
        return col == 2 ? colorA : colorB;
    };
    EXPECT_EQ(model.getDestinationIndex(D::RIGHT, {1, 0}, 102), Vec2(4, 0));
    EXPECT_EQ(model.currentColors, (IntGrid{1, 6, {0, 102, 102, 102, 102, 0}}));
    // The start cell is not asked for its colour, since the sponge already stands on it.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 2}, {0, 3}, {0, 4}}));
    EXPECT_EQ(rollStripes(),
              (std::vector<std::pair<float, Color>>{{-0.5f, colorA}, {0.0f, colorB}}));
}

TEST_F(GridModel, AGridWithoutTilesPassesNoColours) {
    LevelController& model = build(level("[[101,101,101]]"));
    EXPECT_EQ(model.getDestinationIndex(D::RIGHT, {0, 0}, 101), Vec2(2, 0));
    EXPECT_TRUE(rollStripes().empty());
}

// With n passed colours, colour k starts at -0.5 + k/n. It gets a stripe if it is the first or
// differs from the first; its direct predecessor does not matter. So A, B, B keeps both B stripes,
// while A, B, A loses its last one.
TEST_F(GridModel, RollStripesCompareEveryColourWithTheFirst) {
    struct Case {
        std::vector<Color> passed;
        std::vector<std::pair<float, Color>> stripes;
    };
    const Case cases[] = {
        {{colorA, colorB, colorB}, {{-0.5f, colorA}, {-1.0f / 6, colorB}, {1.0f / 6, colorB}}},
        {{colorA, colorB, colorA}, {{-0.5f, colorA}, {-1.0f / 6, colorB}}},
        {{colorA, colorA}, {{-0.5f, colorA}}},
    };
    for (const Case& c : cases) {
        // One start cell plus one tile for each colour. Tile lookups begin at column 1, hence the
        // col - 1 below.
        std::string row = "[[101";
        for (std::size_t k = 0; k < c.passed.size(); ++k) row += ",101";
        LevelController& model = build(level(row + "]]"));
        model.tileColorAt = [&](int, int col) -> std::optional<Color> {
            return c.passed[static_cast<std::size_t>(col - 1)];
        };
        const int last = static_cast<int>(c.passed.size());
        ASSERT_EQ(model.getDestinationIndex(D::RIGHT, {0, 0}, 101), Vec2(last, 0));
        const auto stripes = rollStripes();
        ASSERT_EQ(stripes.size(), c.stripes.size());
        for (std::size_t k = 0; k < stripes.size(); ++k) {
            EXPECT_NEAR(stripes[k].first, c.stripes[k].first, 1e-6) << k;
            EXPECT_EQ(stripes[k].second, c.stripes[k].second) << k;
        }
    }
}

TEST_F(GridModel, TakenCellsStopTheSlideInFrontOfThem) {
    LevelController& model = build(level("[[101,0,101,101,101]]"));
    // Taken positions are column, then row. The sponge's own start cell is among them and must not
    // block it; the one in column 3 ends the slide in column 2.
    model.takenPositions = {{0, 0}, {3, 0}};
    EXPECT_EQ(model.getDestinationIndex(D::RIGHT, {0, 0}, 101), Vec2(2, 0));
    EXPECT_EQ(model.currentColors.at(0, 3), 0);
}

// Codes 1 to 4 put the wall on the upper, right, lower and left edge of the cell. A wall works
// from both sides: code 4 on the middle cell stops a slide to the left inside it, and keeps a
// slide to the right from entering it. Code 9 blocks nothing, so that slide runs to column 2.
TEST_F(GridModel, EdgeWallsOfThePlayedDocumentStopSlides) {
    struct Case {
        int wallRow, wallCol, wallCode;
        MOVE_DIRECTION direction;
        Vec2 start, stop;
    };
    const Case cases[] = {
        {1, 1, 1, D::UP, {1, 2}, {1, 1}},    {1, 1, 2, D::RIGHT, {0, 1}, {1, 1}},
        {1, 1, 3, D::DOWN, {1, 0}, {1, 1}},  {1, 1, 4, D::LEFT, {2, 1}, {1, 1}},
        {1, 1, 4, D::RIGHT, {0, 1}, {0, 1}}, {1, 1, 9, D::RIGHT, {0, 1}, {2, 1}},
    };
    for (const Case& c : cases) {
        // In the document xInd is the row and yInd the column, the reverse of the Vec2 order used
        // for start and stop.
        const std::string walls = R"(,"wallData":[{"xInd":)" + std::to_string(c.wallRow) +
                                  R"(,"yInd":)" + std::to_string(c.wallCol) + R"(,"wallCode":)" +
                                  std::to_string(c.wallCode) + "}]";
        LevelController& model = build(level("[[101,101,101],[101,101,101],[101,101,101]]", walls));
        EXPECT_EQ(model.getDestinationIndex(c.direction, c.start, 101), c.stop) << c.wallCode;
    }
}

TEST_F(GridModel, TheColourTestLooksAtMarkedColourCodesOfTilesOnly) {
    // A grid without tile codes has nothing to paint and counts as correct at once.
    EXPECT_TRUE(build(level("[[1,1],[1,1]]")).isColoredCorrectly());
    LevelController& model = build(level("[[101,102,0]]"));
    EXPECT_FALSE(model.isColoredCorrectly());
    // This slide marks all three cells 101, so the 102 tile is still wrong. The next one marks
    // them all 102, and the last restores 101 in column 0. Column 2 keeps its mark 102 over code
    // 0, which the test ignores.
    model.getDestinationIndex(D::RIGHT, {0, 0}, 101);
    EXPECT_FALSE(model.isColoredCorrectly());
    model.getDestinationIndex(D::LEFT, {2, 0}, 102);
    model.getDestinationIndex(D::LEFT, {0, 0}, 101);  // marks only its own cell
    EXPECT_TRUE(model.isColoredCorrectly());
}

TEST(BlockGrid, InitWithoutALevelAssetDoesNothing) {
    Engine engine;
    BlockGrid& blockGrid = engine.activeScene().createNode("level").addComponent<BlockGrid>();
    // A grid that init() would have to overwrite, so the comparison can reveal a change.
    blockGrid.grid = {1, 1, {7}};
    blockGrid.init();
    EXPECT_EQ(blockGrid.grid, (IntGrid{1, 1, {7}}));
}

TEST(BlockGrid, AnUnusableDocumentIsLoggedWithItsFault) {
    Log::Capture log;
    Engine engine;
    BlockGrid& blockGrid = engine.activeScene().createNode("level").addComponent<BlockGrid>();
    // There is no colorData, so even the lowest tile code, 101, has no colour to refer to.
    blockGrid.levelAsset = TextAsset{"Qel0002", R"({"gridData":[[101]]})"};
    blockGrid.init();
    EXPECT_TRUE(
        log.contains("Qel0002: tile code 101 lies outside the colour list (none) "
                     "(gridData[0][0])"));
}
