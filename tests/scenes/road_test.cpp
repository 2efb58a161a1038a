// The road from launch: the entry scene routes to the tutorial or the map, the tutorial steps its
// hints and leads into play, the map marks the page and travels to the current block, the level
// reports reach analytics, and the review prompt comes at the shown level 10.
#include <algorithm>

#include "flow/entry_scene.h"
#include "flow/level_selection_block.h"
#include "flow/level_selection_block_manager.h"
#include "flow/tutorial.h"
#include "platform/render/line_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/virtual_camera.h"
#include "platform/ui/button.h"
#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"
#include "services/rating_dialog.h"

namespace {

// Tests here drive whole scenes through the engine and then check three things: the active scene's
// name, the stored settings and the analytics lines left in the captured log.
class Road : public MainFinalFixture {
protected:
    const std::string& activeName() { return engine.activeScene().name(); }
    // Steps until the active scene is `name`; false after a minute of game time.
    bool stepUntilScene(const std::string& name) {
        // 3600 steps make the minute at 60 frames a second. The name is compared before each step,
        // so a scene that is already active returns at once with no frame spent.
        for (int frame = 0; frame < 3600; ++frame) {
            if (activeName() == name) return true;
            engine.step();
        }
        return false;
    }
    std::vector<std::string> analyticsLines() {
        // Searching with rfind from position 0 matches only at the start of a line. The 11
        // characters of the prefix are then cut off, which leaves the bare JSON in the order it
        // was logged.
        std::vector<std::string> lines;
        for (const LogLine& line : log.lines())
            if (line.text.rfind("Analytics: ", 0) == 0) lines.push_back(line.text.substr(11));
        return lines;
    }
    static std::string progression(const char* status, const std::string& name, bool score) {
        // Builds the expected JSON by hand, so field order matters. With "fail", "X" and true it
        // gives {"event":"progression","status":"fail","name":"X","score":0}; a start carries no
        // score field.
        return std::string(R"({"event":"progression","status":")") + status + R"(","name":")" +
               name + (score ? R"(","score":0})" : R"("})");
    }
};

TEST_F(Road, AFreshPlayerGoesThroughTheTutorialIntoTheSceneAtIndexThree) {
    engine.scenes().loadScene(0);
    engine.step();
    ASSERT_TRUE(stepUntilScene(kTutorialSceneName));
    // stepUntilScene takes no step once the name matches, so this gives the new scene a frame of
    // its own before its script is read.
    engine.step();
    Tutorial* tutorial = GlobalRef::tutorialScript.get();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->node().child(0)->activeSelf()) << "the first hint shows at start";

    // Round the ring by the scene's own steps; the gate lets only the step's direction through.
    constexpr MOVE_DIRECTION gateOrder[] = {MOVE_DIRECTION::RIGHT, MOVE_DIRECTION::UP,
                                            MOVE_DIRECTION::LEFT, MOVE_DIRECTION::DOWN};
    // Each entry is an index into gateOrder: 0 right, 1 up, 2 left, 3 down.
    const std::vector<int> steps = game().tutorialSequence;
    ASSERT_EQ(steps.size(), 4u);
    // Two places on in gateOrder is the opposite direction: if the step asks for 3, DOWN, then (3
    // + 2) % 4 = 1 swipes UP.
    swipeSponge(0, gateOrder[(steps[0] + 2) % 4]);
    ASSERT_TRUE(settle());
    EXPECT_EQ(tutorial->currentActiveChild, 0) << "a direction the step does not ask for";
    // Each accepted swipe moves the hint on by one, so after swipe 0 only child 1 is active. The
    // inner loop looks at every child, which also catches an old hint left on.
    for (int step = 0; step < 4; ++step) {
        swipeSponge(0, gateOrder[steps[static_cast<size_t>(step)]]);
        ASSERT_TRUE(settle());
        EXPECT_EQ(tutorial->currentActiveChild, step + 1);
        for (int k = 0; k < tutorial->node().childCount(); ++k)
            EXPECT_EQ(tutorial->node().child(k)->activeSelf(), k == step + 1) << "hint " << k;
    }
    ASSERT_TRUE(stepUntilScene(kMainFinalSceneName));
    engine.step();
    EXPECT_EQ(engine.activeScene().buildIndex(), 3);
    EXPECT_EQ(Settings::getInt(Keys::TUTORIAL, 0), 1);
    EXPECT_EQ(Settings::getInt(Keys::IN_GAME_LVL, 0), 0) << "the tutorial is no step of the road";
    EXPECT_EQ(Settings::getInt(Keys::Money, 0), 300) << "the first game scene's coins only";

    // Only the first three reports are fixed, because others may follow. The tutorial must be
    // complete before the first level starts, and stored position 0 is reported as level 1.
    const std::vector<std::string> lines = analyticsLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], progression("start", "Tutorial", false));
    EXPECT_EQ(lines[1], progression("complete", "Tutorial", true));
    EXPECT_EQ(lines[2], progression("start", "Level 1 - Qel0001", false));
}

TEST_F(Road, AReturningPlayerGoesFromTheMapIntoPlay) {
    // This flag is what sends the entry scene to the map instead of the tutorial.
    Settings::setInt(Keys::TUTORIAL, 1);
    Settings::setInt(Keys::IN_GAME_LVL, 12);
    engine.scenes().loadScene(0);
    ASSERT_TRUE(stepUntilScene(kLevelMapSceneName));
    auto* map = engine.activeScene().findComponent<LevelSelectionBlockManager>();
    ASSERT_NE(map, nullptr);
    Button* play = nullptr;
    // Waits up to 600 frames for the panel. The button is looked up only once the panel is active
    // in the hierarchy, and finding it ends the loop.
    for (int frame = 0; frame < 600 && !play; ++frame) {
        engine.step();
        if (map->loadNewLevelPanel->activeInHierarchy())
            play = map->loadNewLevelPanel->getComponentInChildren<Button>();
    }
    ASSERT_NE(play, nullptr) << "the play panel comes up after the travel";
    play->click();
    ASSERT_TRUE(stepUntilScene(kMainFinalSceneName));
}

// The map page for a stored position: passed blocks, the current one and the hidden rest.
struct MapCase {
    // Counted from 0 over the whole road, so the number shown is one higher.
    int position;
    // The position modulo the 40 blocks of a page: 45 gives 5 and 105 gives 25.
    int current;      // block index on the page
    // current / 40, so block 9 gives 0.225 and the last block, 39, gives 0.975.
    float along;      // share of the page before the current block
    bool smallLabel;  // three digits
};

class MapPage : public Road, public testing::WithParamInterface<MapCase> {};

TEST_P(MapPage, MarksThePageAndTimesTheTravel) {
    const MapCase c = GetParam();
    Settings::setInt(Keys::IN_GAME_LVL, c.position);
    engine.scenes().loadScene(kLevelMapSceneName);
    engine.step();
    auto* map = engine.activeScene().findComponent<LevelSelectionBlockManager>();
    ASSERT_NE(map, nullptr);
    // The travel time grows in a straight line with the share of the page: block 0 takes the
    // minimum, block 25 takes 0.625 of the way to the maximum.
    EXPECT_FLOAT_EQ(map->lvlTMP,
                    map->minTimeCamBlend + c.along * (map->maxTimeCamBlend - map->minTimeCamBlend));
    ASSERT_EQ(map->blocks.size(), 40u);
    for (int k = 0; k < 40; ++k) {
        SCOPED_TRACE(k);
        const LevelSelectionBlock& block = *map->blocks[static_cast<size_t>(k)];
        // For position 45 the ticks are on blocks 0 to 4, the arrow and number on block 5, and
        // nothing on 6 to 39.
        EXPECT_EQ(block.tickGO->activeSelf(), k < c.current);
        EXPECT_EQ(block.arrowGO->activeSelf(), k == c.current);
        EXPECT_EQ(block.levelNumGO->activeSelf(), k == c.current);
        // Only passed blocks draw a line, and block 39, the last of the page, has none in any
        // case.
        EXPECT_EQ(block.lineRenderer->enabled(), k < c.current && k < 39);
    }
    const LevelSelectionBlock& current = *map->blocks[static_cast<size_t>(c.current)];
    // The label counts along the whole road, not the page: block 5 at position 45 reads 46.
    EXPECT_EQ(current.levelNumText->text, std::to_string(c.position + 1));
    // Compares two booleans, so the font must shrink for 106 and must not shrink for 46.
    EXPECT_EQ(current.levelNumText->fontSize < LevelSelectionBlock::kLabelSize, c.smallLabel);
    EXPECT_TRUE(current.selectionOutline->activeSelf());
    auto* travel = map->movingCam->getComponent<VirtualCamera>();
    EXPECT_EQ(travel->follow.get(), &current.node());
}

INSTANTIATE_TEST_SUITE_P(Positions, MapPage,
                         testing::Values(MapCase{0, 0, 0.0f, false}, MapCase{9, 9, 0.225f, false},
                                         MapCase{39, 39, 0.975f, false},
                                         MapCase{45, 5, 0.125f, false},
                                         MapCase{105, 25, 0.625f, true}));

TEST_F(Road, AWonAndALostLevelAreReportedUnderTheirProgressionNames) {
    Settings::setInt(Keys::TUTORIAL, 1);
    Settings::setInt(Keys::IN_GAME_LVL, 2);
    const std::string level = levelDocument(R"([[1,1,1,1,1],[1,101,101,101,1],[1,1,1,1,1]])",
                                            R"([{"xInd":1,"yInd":1,"colorCode":101}])");
    play(level);
    // Reloading before the level is won is what counts as the loss; the second play then starts a
    // new attempt.
    game().ReloadLevel();
    play(level);
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    ASSERT_TRUE(settle());
    engine.step();
    ASSERT_TRUE(game().gameOver);
    const std::vector<std::string> lines = analyticsLines();
    // The exact count matters: a start or a result reported twice would fail here.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], progression("start", "Level 3 - TestLevel", false));
    EXPECT_EQ(lines[1], progression("fail", "Level 3 - TestLevel", true));
    EXPECT_EQ(lines[2], progression("start", "Level 3 - TestLevel", false));
    EXPECT_EQ(lines[3], progression("complete", "Level 3 - TestLevel", true));
}

TEST_F(Road, TheRandomPhaseReportsTheLevelNumberAlone) {
    Settings::setInt(Keys::TUTORIAL, 1);
    Settings::setInt(Keys::IS_RANDOM_LVLS, 1);
    // Stored 40 is reported as "Level 41", without the level document's name that the ordinary
    // phase appends.
    Settings::setInt(Keys::IN_GAME_LVL, 40);
    play(levelDocument(R"([[1,1,1],[1,101,1],[1,1,1]])",
                       R"([{"xInd":1,"yInd":1,"colorCode":101}])"));
    ASSERT_FALSE(analyticsLines().empty());
    EXPECT_EQ(analyticsLines()[0], progression("start", "Level 41", false));
}

// The review prompt, on the level map: asked for from the shown level 10, until one prompt has
// completed. The game scene never holds it.
TEST_F(Road, TheReviewPromptComesAtTheShownLevelTenUntilOneCompleted) {
    // Each call loads the map anew, so a dialog from an earlier call must not be used after the
    // next one.
    const auto promptAt = [this](int position) {
        Settings::setInt(Keys::IN_GAME_LVL, position);
        engine.scenes().loadScene(kLevelMapSceneName);
        engine.step();
        engine.stepFrames(3);
        return engine.activeScene().findComponent<RatingDialog>(true);
    };
    EXPECT_FALSE(promptAt(8)->isOpen()) << "shown level 9";
    RatingDialog* dialog = promptAt(9);
    ASSERT_TRUE(dialog->isOpen()) << "shown level 10";
    // Opening the prompt stores nothing; the flag is set only when a button is pressed.
    EXPECT_EQ(Settings::getInt(Keys::Rate_App, 0), 0);
    dialog->notNowButton->click();
    engine.step();
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(Settings::getInt(Keys::Rate_App, 0), 1) << "any button completes the flow";
    // Position 9 opened the prompt a moment ago, so the stored flag alone keeps it shut now.
    EXPECT_FALSE(promptAt(9)->isOpen());
    EXPECT_FALSE(promptAt(30)->isOpen());
}

TEST_F(Road, AStarClosesThePromptAsWell) {
    // Stored 19 is shown level 20: the prompt is not tied to level 10 itself.
    Settings::setInt(Keys::IN_GAME_LVL, 19);
    engine.scenes().loadScene(kLevelMapSceneName);
    engine.step();
    engine.stepFrames(3);
    RatingDialog* dialog = engine.activeScene().findComponent<RatingDialog>(true);
    ASSERT_TRUE(dialog->isOpen());
    dialog->stars[4]->click();
    engine.step();
    EXPECT_EQ(Settings::getInt(Keys::Rate_App, 0), 1);
}

}  // namespace
