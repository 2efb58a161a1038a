// daub play's scenes: with a played document every load of the game scene plays that document,
// so a won level starts again rather than moving on along the road.
#include "scenes/main_final_fixture.h"

#include "level/level_generator.h"

namespace {
// Solved by one slide to the right.
const std::string kOneSlide = levelDocument(R"([[1,1,1,1,1],[1,101,101,101,1],[1,1,1,1,1]])",
                                            R"([{"xInd":1,"yInd":1,"colorCode":101}])");

class PlayedDocument : public testing::Test, public MainFinalStage {
protected:
    PlayedDocument()
        : MainFinalStage(RenderMode::Null, Screen::kDefaultWidth, Screen::kDefaultHeight,
                         TextAsset{"Tried", kOneSlide}) {}

    void expectTheTriedLevel() {
        ASSERT_TRUE(GlobalRef::levelGeneratorScript);
        EXPECT_EQ(GlobalRef::levelGeneratorScript->levelAsset->name, "Tried");
        EXPECT_EQ(game().pathBlocks.size(), 3u);
        EXPECT_FALSE(game().gameOver);
    }
};
}  // namespace

TEST_F(PlayedDocument, TheFirstLoadPlaysIt) {
    engine.scenes().loadScene(kMainFinalSceneName);
    engine.step();
    expectTheTriedLevel();
}

TEST_F(PlayedDocument, AWinPlaysItAgain) {
    engine.scenes().loadScene(kMainFinalSceneName);
    engine.step();
    for (int round = 0; round < 2; ++round) {
        sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
        ASSERT_TRUE(settle());
        engine.step();
        ASSERT_TRUE(game().gameOver);
        const Scene* won = &engine.activeScene();
        // The end sequence, then the reload.
        ASSERT_TRUE(stepUntil([&] { return &engine.activeScene() != won; }));
        engine.step();
        expectTheTriedLevel();
    }
}
