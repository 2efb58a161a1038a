// The notebook page in MainFinal: the goal miniature and its scale, the next level's miniature,
// the dark look of a white-sponge level, the outline.
#include "core/components/level_data.h"
#include "core/components/pattern_manager.h"
#include "core/level_document.h"
#include "endlevel/notebook_controller.h"
#include "level/level_generator.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite.h"
#include "scenes/main_final_fixture.h"

namespace {
// Rows of `cols` pink tiles, `rows` deep, a sponge on the first.
std::string tiles(int cols, int rows) {
    // Builds the grid text with a comma before every item but the first: 2 columns and 2 rows give
    // [[101,101],[101,101]]. There are no wall cells, so every cell is a tile.
    std::string grid = "[";
    for (int r = 0; r < rows; ++r) {
        grid += r ? ",[" : "[";
        for (int c = 0; c < cols; ++c) grid += c ? ",101" : "101";
        grid += "]";
    }
    return levelDocument(grid + "]", R"([{"xInd":0,"yInd":0,"colorCode":101}])");
}

// Pink and teal goals; the middle tile asks for a star.
const std::string kTwoColours =
    R"({"gridData":[[1,1,1,1,1],[1,101,102,101,1],[1,1,1,1,1]],"wallData":[],
"patternsData":[{"xInd":1,"yInd":2,"patternCode":0}],
"drawObjData":[{"xInd":1,"yInd":1,"colorCode":101},{"xInd":1,"yInd":3,"colorCode":102,"patternCode":0}],
"colorData":[{"drawCol":"PINK","colorCode":101},{"drawCol":"TEAL","colorCode":102}],
"patternsENUMSData":[{"drawPattern":"STAR","patternCode":0}],"alternatives":[]})";

using Notebook = MainFinalFixture;
NotebookController& notebook() {
    return *GlobalRef::notebookControllerScript;
}
}  // namespace

// PivotCalculator measures c columns as c wide and r rows as r - 2 deep.
TEST_F(Notebook, TheMiniatureIsScaledByTheLevelsLongerSide) {
    // The scale is 4 / longer side * 0.9. The 4 x 6 case measures 4 by 4 and gives 0.9, and since
    // its depth is not greater than its width it is not vertical.
    const struct {
        int cols, rows;
        float scale;
        bool vertical;
    } cases[] = {
        {6, 6, 0.6f, false},  // 6 wide, 4 deep: 4 / 6 * 0.9
        {4, 6, 0.9f, false},  // as wide as deep counts as wide
        {3, 7, 0.72f, true},  // 3 wide, 5 deep: 4 / 5 * 0.9
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cols << " x " << c.rows);
        play(tiles(c.cols, c.rows));
        EXPECT_NEAR(notebook().templateCurrLevelParentT->localScale().x, c.scale, 1e-5f);
        EXPECT_EQ(notebook().isVertical, c.vertical);
        // The list holds this level's cells alone, 36 for 6 x 6, with nothing left over from the
        // case played before.
        EXPECT_EQ(notebook().list.size(), static_cast<size_t>(c.cols * c.rows));
    }
}

TEST_F(Notebook, EveryTileOfTheMiniatureShowsItsGoalColourAndPattern) {
    play(kTwoColours);
    ASSERT_EQ(game().pathBlocks.size(), 3u);
    for (const Ref<PathBlock>& block : game().pathBlocks) {
        SCOPED_TRACE(testing::Message() << "column " << block->gridPos.y);
        Node& cell = *block->targetNotebookTileTransform;
        EXPECT_TRUE(cell.isChildOf(*notebook().templateCurrLevelParentT));
        EXPECT_NEAR(cell.localPosition().y, 0.0f, 1e-5f);
        for (const auto& color : game().levelColors) {
            // Only the colour entry with the tile's goal code is compared; the others belong to
            // other tiles.
            if (color.code != block->goalColorInd) continue;
            EXPECT_EQ(cell.getComponent<MeshRenderer>()->sharedMaterial(), color.mat.get());
        }
        Node& pattern = *cell.findChild("PatternTile");
        // A negative goalPatternInd means that the tile asks for no pattern. Its pattern node
        // exists all the same but is switched off.
        EXPECT_EQ(pattern.activeSelf(), block->goalPatternInd >= 0);
        EXPECT_TRUE(block->notebookTileFlashAnimation);
        EXPECT_TRUE(block->noteBookParticle);
        // The picture is checked just for tiles that ask for a pattern, which in this level is the
        // middle one.
        if (block->goalPatternInd < 0) continue;
        const Material& picture = *pattern.getComponent<MeshRenderer>()->sharedMaterial();
        EXPECT_EQ(picture.getFloat("_percentCovered"), 5.0f);
        EXPECT_EQ(picture.getTexture("_image"),
                  GlobalRef::PatternManagerScript->spriteFromEnum(PatternEnum::STAR)->texture);
    }
    // Each tile has its outline from the start, but switched off until EnableOutline shows them
    // all.
    EXPECT_EQ(notebook().listOfOutlineTiles.size(), 3u);
    for (const Ref<Node>& outline : notebook().listOfOutlineTiles)
        EXPECT_FALSE(outline->activeSelf());
    notebook().EnableOutline();
    for (const Ref<Node>& outline : notebook().listOfOutlineTiles)
        EXPECT_TRUE(outline->activeSelf());
}

TEST_F(Notebook, TheNextLevelsMiniatureLiesOnItsHolder) {
    play(kTwoColours);
    const LevelGenerator& generator = *GlobalRef::levelGeneratorScript;
    ASSERT_TRUE(generator.levelAsset_NextLevel);
    // The test reads the next level's document itself and works out the expected size from the
    // grid, so it holds whichever level comes next.
    const LevelReadResult next = readLevelDocument(generator.levelAsset_NextLevel->text);
    ASSERT_TRUE(next.usable());
    // The measure of PivotCalculator over the cells' places (column - cols / 2, -row).
    int paintable = 0;
    // The limits start beyond any cell's place the wrong way round, so the first tile found
    // replaces all four.
    float minX = 100, maxX = -100, minZ = 100, maxZ = -100;
    const IntGrid& grid = next.document.grid;
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.cols; ++c) {
            // Codes above 100 are tiles; walls and other cells get no preview and do not widen the
            // measure.
            if (grid.at(r, c) <= 100) continue;
            ++paintable;
            // Integer division centres the columns: 5 columns run from x = -2 to 2. Rows go down
            // from z = 0.
            const auto x = static_cast<float>(c - grid.cols / 2), z = static_cast<float>(-r);
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minZ = std::min(minZ, z), maxZ = std::max(maxZ, z);
        }
    // Tiles in columns 1 to 3 of 5 lie at x = -1 to 1, which gives 1 + 1 + 1 = 3.
    const float width = std::abs(maxX) + std::abs(minX) + 1;
    // Rows 1 to 5 give 1 + 5 - 1 = 5. Rows 0 to 5 give 0 + 5 - 1 = 4, the same r - 2 as for the
    // current level's miniature.
    const float height = std::abs(maxZ) + std::abs(minZ) - 1;
    const Node& holder = *notebook().templateNextLevelParentT;
    ASSERT_EQ(holder.childCount(), paintable);
    std::vector<Node*> previews;
    for (int i = 0; i < holder.childCount(); ++i) previews.push_back(holder.child(i));
    for (Node* preview : previews) EXPECT_NEAR(preview->localPosition().y, 0.0f, 1e-5f);
    EXPECT_EQ(LevelData::drawColorsNextLevel, next.document.colors);
    EXPECT_EQ(notebook().isNextLvlVertical, width < height);
    // The next level's miniature fills the full 4 units, without the factor 0.9 of the current
    // one.
    EXPECT_NEAR(holder.localScale().x, 4.0f / std::max(width, height), 1e-5f);
}

TEST_F(Notebook, AWhiteSpongeLevelDarkensThePageOnce) {
    play(levelDocument(R"([[1,1,1,1,1],[1,101,101,101,1],[1,1,1,1,1]])",
                       R"([{"xInd":1,"yInd":1,"colorCode":101}])",
                       R"([{"drawCol":"WHITE","colorCode":101}])"));
    int darkened = 0;
    // The page writes this line to the log when it turns dark, so counting the lines counts the
    // changes. A change made by every gray tile would give 3.
    for (const LogLine& line : log.lines()) darkened += line.text == "asas";
    EXPECT_EQ(darkened, 1) << "three gray tiles, one change of the page";
    EXPECT_TRUE(notebook().hasChangedToGray);
    EXPECT_EQ(notebook().paperBackMR->sharedMaterial(), notebook().darkPaperMaterial.get());
    // The ruled lines are hidden by switching off their parent, so the check looks at the parent's
    // own state.
    EXPECT_FALSE(notebook().paperLinesMR.front()->node().parent()->activeSelf());
}

TEST_F(Notebook, AColouredLevelKeepsTheLightRuledPage) {
    play(kTwoColours);
    EXPECT_FALSE(notebook().hasChangedToGray);
    EXPECT_NE(notebook().paperBackMR->sharedMaterial(), notebook().darkPaperMaterial.get());
    EXPECT_TRUE(notebook().paperLinesMR.front()->node().activeInHierarchy());
}

TEST_F(Notebook, EachMiniatureCameraRendersOnceIntoItsTextureAfterTwoFrameEnds) {
    play(kTwoColours);
    // The cameras hold plain pointers to these two textures, so both must stay alive until the
    // routine has rendered.
    RenderTexture current(64, 64), next(64, 64);
    const auto camera = [&](const char* name, RenderTexture& target) -> Camera& {
        auto& made = notebook().node().createChild(name).addComponent<Camera>();
        made.targetTexture = &target;
        return made;
    };
    notebook().currLvlCamera = camera("CurrLvlCamera", current);
    notebook().nextLvlCamera = camera("NextLvlCamera", next);
    // Started by hand after the cameras are assigned, because the routine works on the two camera
    // fields. It switches the camera nodes off when it has rendered.
    notebook().startRoutine(notebook().RenderCameraToTexture());
    engine.step();
    EXPECT_TRUE(notebook().currLvlCamera->node().activeSelf()) << "one frame end so far";
    engine.step();
    EXPECT_FALSE(notebook().currLvlCamera->node().activeSelf());
    EXPECT_FALSE(notebook().nextLvlCamera->node().activeSelf());
}

TEST_F(Notebook, ThePageTurnsToTheNextLevelsOrientationAndStops) {
    play(kTwoColours);
    // Vertical comes first, so the second pass has to turn the page back from 90 degrees to 0.
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        notebook().isNextLvlVertical = vertical;
        const RoutineHandle turn = notebook().startRoutine(notebook().RotateNotebook());
        // The limit of 300 frames makes a turn that never ends fail the test instead of hanging
        // it.
        for (int frame = 0; frame < 300 && turn.running(); ++frame) engine.step();
        EXPECT_FALSE(turn.running());
        const Quat goal = math::fromEuler({45.0f, 0.0f, vertical ? 90.0f : 0.0f});
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared with 1. The 45 degree tilt about x must survive both turns.
        EXPECT_GT(std::abs(glm::dot(notebook().node().child(0)->localRotation(), goal)), 0.999999f);
    }
}
