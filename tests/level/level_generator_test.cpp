// The level generator: the colours a level is given, its one-move sponge, edge walls, and the
// tiles' goals and renderers.
#include "level/level_generator.h"
#include "core/components/level_data.h"
#include "platform/render/mesh_renderer.h"
#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"

namespace {
// Joins the names with single spaces, so one string comparison checks both the colours and their
// order, and a failure prints names instead of enum numbers.
std::string colorNames(const std::vector<ColorEnum>& colors) {
    std::string names;
    for (ColorEnum color : colors)
        names += std::string(names.empty() ? "" : " ") + std::string(colorEnumName(color));
    return names;
}

// A row of tiles for `colors` sponges, one per colour, on five columns.
std::string rowLevel(int colors, const std::string& extra = "") {
    // The three arrays are tied together by the code 101 + k: tiles, the sponge in column k and
    // its colour entry all carry it.
    std::string grid = "[[", sponges = "[", colorData = "[";
    // The codes repeat along the row: three colours give 101,102,103,101,102 and two give
    // 101,102,101,102,101. `colors` must not be 0 here, because it is the divisor.
    for (int c = 0; c < 5; ++c)
        grid += std::string(c ? "," : "") + std::to_string(101 + c % colors);
    // The second row holds only border cells, so the level has five tiles however many colours it
    // uses.
    grid += "],[1,1,1,1,1]]";
    // There are three names, so `colors` can be at most 3; a fourth would read past the array.
    const char* names[] = {"PINK", "TEAL", "GOLD"};
    for (int k = 0; k < colors; ++k) {
        sponges += std::string(k ? "," : "") + R"({"xInd":0,"yInd":)" + std::to_string(k) +
                   R"(,"colorCode":)" + std::to_string(101 + k) + "}";
        colorData += std::string(k ? "," : "") + R"({"drawCol":")" + names[k] +
                     R"(","colorCode":)" + std::to_string(101 + k) + "}";
    }
    return levelDocument(grid, sponges + "]", colorData + "]", extra);
}

using Generator = MainFinalFixture;
}  // namespace

TEST_F(Generator, TheLevelsColoursFollowTheStoredChoice) {
    struct Case {
        const char* name;
        int position;
        bool randomCols;
        std::string stored;  // "randomCols"
        int colors;
        std::string expected;  // "" for a fresh draw
    };
    // Positions count from 0, so 9 is the tenth place, a hard slot, while 0 and 3 are ordinary
    // ones.
    const Case cases[] = {
        {"without IS_RANDOM_COLS the document's own", 0, false, "", 3, "PINK TEAL GOLD"},
        {"a hard slot keeps the document's own", 9, true, "", 3, "PINK TEAL GOLD"},
        {"a stored list of the right length is used again", 3, true,
         R"({"randomCols":["LIME","RED","GRAY"]})", 3, "LIME RED GRAY"},
        {"a stored list of another length draws anew", 3, true,
         R"({"randomCols":["LIME","RED","GRAY"]})", 2, ""},
        {"nothing stored draws a group", 3, true, "", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings outlive a single case, so without this a colour list stored by one case would
        // decide the next one.
        Settings::deleteAll();
        Settings::setInt(Keys::IN_GAME_LVL, c.position);
        if (c.randomCols) Settings::setInt(Keys::IS_RANDOM_COLS, 0);  // present is what counts
        Settings::setString(Keys::randomCols, c.stored);
        play(rowLevel(c.colors));
        if (!c.expected.empty()) {
            EXPECT_EQ(colorNames(LevelData::drawColors), c.expected);
            continue;
        }
        // A fresh draw cannot be predicted. The test therefore takes the generator's group as the
        // reference and checks that the level's colours and the stored text agree with it.
        const ColorGroup drawn = GlobalRef::levelGeneratorScript->colorCombo;
        ASSERT_EQ(static_cast<int>(drawn.colors.size()), c.colors);
        EXPECT_EQ(LevelData::drawColors, drawn.colors);
        // The comparison is on the exact text, so the expected JSON is built without spaces and in
        // drawing order.
        std::string stored = R"({"randomCols":[)";
        for (size_t i = 0; i < drawn.colors.size(); ++i)
            stored += std::string(i ? "," : "") + "\"" +
                      std::string(colorEnumName(drawn.colors[i])) + "\"";
        EXPECT_EQ(Settings::getString(Keys::randomCols), stored + "]}");
    }
}

TEST_F(Generator, DisableAfterFirstMoveMarksThatSpongeOnly) {
    // The value is a sponge index counted from 0, so 1 means the middle sponge of three.
    play(rowLevel(3, R"(,"disableAfterFirstMove":1)"));
    EXPECT_FALSE(sponge(0).disableAfterOneMove);
    EXPECT_TRUE(sponge(1).disableAfterOneMove);
    EXPECT_FALSE(sponge(2).disableAfterOneMove);
}

TEST_F(Generator, EdgeWallsStandOnTheCellEdgesTheirCodesName) {
    std::string document = rowLevel(1);
    // 13 is the length of the empty wall entry being replaced. If `levelDocument` wrote that entry
    // differently, `find` would return npos and `replace` would throw.
    document.replace(
        document.find(R"("wallData":[])"), 13,
        R"("wallData":[{"xInd":0,"yInd":0,"wallCode":2},{"xInd":0,"yInd":4,"wallCode":1}])");
    play(document);
    const std::vector<Node*> walls = engine.activeScene().findNodesWithTag("Wall");
    ASSERT_EQ(walls.size(), 2u);
    // Five columns anchored at x = 0: column 0 stands at x = -2.
    EXPECT_EQ(walls[0]->position(), Vec3(-1.5f, 0.9f, 0.0f));
    // Code 2 is the edge towards the next column: half a cell from x = -2 gives -1.5. Code 1 is
    // the edge half a cell further along z, at column 4's own x of 2.
    EXPECT_EQ(walls[0]->localRotation(), kIdentityRotation);
    EXPECT_EQ(walls[1]->position(), Vec3(2.0f, 0.9f, 0.5f));
    EXPECT_NE(walls[1]->localRotation(), kIdentityRotation);  // the template's own, along x
}

TEST_F(Generator, TilesCarryTheirGoalsAndTheGridKnowsTheirRenderers) {
    play(rowLevel(3));
    ASSERT_EQ(game().pathBlocks.size(), 5u);
    // Column 4 has code 101 + 4 % 3 = 102. The level names no goal patterns, which leaves the
    // pattern index at -1.
    EXPECT_EQ(tile(0, 4).goalColorInd, 102);
    EXPECT_EQ(tile(0, 4).goalPatternInd, -1);
    EXPECT_EQ(tile(0, 4).node().position(), grid().getPositionAt(0, 4));
    EXPECT_EQ(game().pathBlocksGrid.at(0, 4).get(), tile(0, 4).getComponent<MeshRenderer>());
    EXPECT_FALSE(game().pathBlocksGrid.at(1, 0));  // a border holds no tile
    EXPECT_EQ(
        engine.activeScene().findNode("TestLevel")->findChild("BlocksPathEmpty")->childCount(), 5);
}

// A frame of a level larger than the scenes take lasts seconds: such a level is refused with its
// reason in the log, as any unusable document is; one of the largest size is built.
TEST_F(Generator, ALevelLargerThanTheScenesTakeIsRefusedWithItsReason) {
    const struct {
        int cols, rows;  // inside the border
        const char* refusal;
    } cases[] = {{28, 28, nullptr},
                 {29, 28,
                  "the grid is 30 by 31, larger than the 30 by 30 that the game's scenes "
                  "take (gridData)"},
                 {28, 29, "the grid is 31 by 30"}};
    for (const auto& size : cases) {
        SCOPED_TRACE(std::to_string(size.cols) + " x " + std::to_string(size.rows));
        log.clear();
        play(borderedField(size.cols, size.rows));
        const LevelGenerator& generator = *GlobalRef::levelGeneratorScript;
        EXPECT_EQ(generator.playedDocument.has_value(), size.refusal == nullptr);
        if (!size.refusal) continue;
        bool told = false;
        for (const LogLine& line : log.lines())
            told = told || line.text.find(size.refusal) != std::string::npos;
        EXPECT_TRUE(told) << "no log line tells: " << size.refusal;
    }
}
