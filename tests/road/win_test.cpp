// The win as a player meets it: the level flies onto the page, a touch finishes the flight at once,
// a "done" moment shows the word and the purse counting up as the win's coins fly in, and with
// reduced motion the change of level is a short fade through the page's colour, with no confetti.
#include <cmath>

#include "endlevel/end_game_level_move_controller.h"
#include "flow/ui_controller.h"
#include "platform/render/particle_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"

namespace {

// The sponge starts at the left end of the three 101 cells, so one swipe to the right covers the
// whole row and wins.
const std::string kOneRow = levelDocument(R"([[1,1,1,1,1],[1,101,101,101,1],[1,1,1,1,1]])",
                                          R"([{"xInd":1,"yInd":1,"colorCode":101}])");

class Win : public MainFinalFixture {
protected:
    void SetUp() override {
        // Both settings go in before the level is loaded. The purse of 500 is where the coin count
        // later starts.
        Settings::setInt(Keys::IN_GAME_LVL, 3);
        Settings::setInt(Keys::Money, 500);
        play(kOneRow);
        engine.stepSeconds(0.3);
    }
    // The winning swipe: the one sponge slides right across the row.
    void win() {
        swipeSponge(0, MOVE_DIRECTION::RIGHT);
        ASSERT_TRUE(stepUntil([this] { return game().gameOver; }));
    }
    EndGameLevelMoveController& flight() { return *GlobalRef::endGameLevelMoveControllerScript; }
    Node& done() { return *GlobalRef::uiControllerScript->levelDonePanel; }
    // Game seconds from now until the scene asks for the next level.
    double secondsToNextLevel() {
        // The old scene's address is only compared, never followed, so it may outlive the scene.
        // If no change comes, the loop gives up after ten seconds, and that result fails the
        // caller's limit.
        const Scene* won = &engine.activeScene();
        const double start = engine.clock().time;
        while (&engine.activeScene() == won && engine.clock().time - start < 10.0) engine.step();
        return engine.clock().time - start;
    }
};

TEST_F(Win, ATouchDuringTheFlightFinishesItAtOnce) {
    win();
    ASSERT_TRUE(stepUntil([this] { return flight().flying(); }));
    // Waiting for the flight and then 0.3 seconds more puts the touch in the middle of it, not
    // before its start.
    engine.stepSeconds(0.3);
    const Vec2 anywhere(100.0f, 100.0f);
    pointer(InputEventType::PointerDown, anywhere);
    pointer(InputEventType::PointerUp, anywhere);
    engine.stepFrames(3);
    EXPECT_FALSE(flight().flying()) << "the touch ended the flight";
    EXPECT_TRUE(done().activeSelf());
    for (const Ref<PathBlock>& tile : game().pathBlocks) {
        ASSERT_TRUE(tile->targetNotebookTileTransform);
        const Node& target = *tile->targetNotebookTileTransform;
        // A tile's resting place is one unit from its target along the target's forward direction,
        // not the target's own position.
        EXPECT_LT(glm::distance(tile->node().position(), target.position() + target.forward()),
                  0.06f)
            << "every tile lies on the page";
    }
    EXPECT_LT(secondsToNextLevel(), 1.2);
}

TEST_F(Win, UntouchedTheFlightPlaysWholeAndTheCoinsCountUpInSight) {
    win();
    ASSERT_TRUE(stepUntil([this] { return done().activeSelf(); }));
    EXPECT_GT(engine.clock().time, 1.5) << "the lift, the turn and the flight all played";
    const Text& word = *done().findChild("Done")->getComponent<Text>();
    EXPECT_EQ(word.text, "DONE!");
    const Text& coins = *done().findChild("Purse")->findChild("Coins")->getComponent<Text>();
    EXPECT_TRUE(done().findChild("Reward")->activeSelf());
    EXPECT_EQ(done().findChild("Reward")->getComponent<Text>()->text, "+300");
    // Seeded before the first step, so the starting value is caught even if the count moves on the
    // next frame. Repeated texts collapse, so the size is the number of different values shown:
    // more than 4 means 500, 800 and at least three between them.
    std::set<std::string> counted{coins.text};
    for (int frame = 0; frame < 40; ++frame) {
        engine.step();
        counted.insert(coins.text);
    }
    EXPECT_TRUE(counted.contains("500"));
    EXPECT_TRUE(counted.contains("800"));
    EXPECT_GT(counted.size(), 4u) << "the count goes up in steps the player sees";
    EXPECT_EQ(coins.text, "800");
    EXPECT_FALSE(done().findChild("Reward")->activeSelf()) << "the coins have flown in";
}

TEST_F(Win, WithReducedMotionTheLevelChangesByAPaleFadeWithNoConfetti) {
    Settings::setInt(Keys::reduceMotion, 1);
    // SetUp has already loaded a level without this setting, so the level is loaded again with it
    // in place.
    play(kOneRow);
    engine.stepSeconds(0.3);
    win();
    const Scene* won = &engine.activeScene();
    const Image& fade = *GlobalRef::uiControllerScript->fadeOutImage;
    const Color pale = fade.color;
    // The weights add up to 1, so pure white gives 1 and a mid grey of 0.5 gives 0.5; above 0.9 is
    // close to white.
    EXPECT_GT(0.299f * pale.r + 0.587f * pale.g + 0.114f * pale.b, 0.9f) << "no dark screen";
    float last = fade.color.a, steepest = 0.0f;
    bool confetti = false;
    while (&engine.activeScene() == won && engine.clock().time < 10.0) {
        engine.step();
        // The image and the confetti are those of the won scene, so the loop leaves before reading
        // them once the scene has changed. That also keeps in last the opacity of the final frame
        // before the change.
        if (&engine.activeScene() != won) break;
        confetti = confetti || game().endConfetti->isPlaying();
        // The largest change of opacity in one frame: a cut from 0 to 1 would give 1, while steps
        // below 0.25 need at least five frames to get there.
        steepest = std::max(steepest, std::abs(fade.color.a - last));
        last = fade.color.a;
    }
    EXPECT_FALSE(confetti);
    EXPECT_GT(last, 0.5f) << "the fade ran before the next level";
    EXPECT_LT(steepest, 0.25f) << "a fade, not a cut";
}

}  // namespace
