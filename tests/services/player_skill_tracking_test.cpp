// The skill tracker's window of four wins, judged when the fifth arrives; the A/B group's answer.
#include "services/player_skill_tracking.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/memory_store.h"
#include "platform/store/settings.h"
#include "services/ab_test.h"

namespace {

// Score and levelCount are static, so the absolute values expected below need those counts to be
// zero when a test begins, whatever an earlier test left behind.
class SkillTracking : public testing::Test {
protected:
    SkillTracking() {
        engine.addService<SettingsService>(std::make_unique<MemoryStore>());
        tracker = &engine.activeScene().createNode("Tracker").addComponent<PlayerSkillTracking>();
    }
    // A level won `seconds` after its first move.
    void win(double seconds) {
        // Starting, stepping and stopping is one full win: the time that passes between the two
        // calls earns the level's points.
        tracker->StartTimer();
        engine.stepSeconds(seconds);
        tracker->StopTimer();
    }

    // Declared before the engine, so it is built first and destroyed last and outlives everything
    // the engine might log.
    Log::Capture log;
    Engine engine;
    PlayerSkillTracking* tracker = nullptr;
};

// 10, 5 and 8 seconds earn two points each and 20 seconds earns one. The fifth win first judges
// those 7 points, then adds its own single point for 30 seconds to an emptied score.
TEST_F(SkillTracking, TheFifthWinJudgesTheFourBefore) {
    for (double seconds : {10.0, 20.0, 5.0, 8.0}) win(seconds);
    EXPECT_EQ(tracker->playerLevel, 0) << "a window is judged only when the next win arrives";
    EXPECT_EQ(PlayerSkillTracking::score, 7);
    win(30.0);
    EXPECT_EQ(tracker->playerLevel, 1) << "2 + 1 + 2 + 2 = 7 makes a quick player";
    EXPECT_EQ(PlayerSkillTracking::currentPlayerLevel(), 1);
    EXPECT_EQ(PlayerSkillTracking::levelCount, 1);
    EXPECT_EQ(PlayerSkillTracking::score, 1) << "the fifth level's own point opens the next window";
}

TEST_F(SkillTracking, FourQuickWinsGiveTheAlternativeAndFourSlowOnesTakeItBack) {
    for (int k = 0; k < 5; ++k) win(3.0);
    EXPECT_EQ(tracker->playerLevel, 1);
    // The fifth quick win has already opened a window with 2 points. Three slow wins fill it to 5,
    // and the fourth one triggers the judgement that puts the level back to 0.
    for (int k = 0; k < 4; ++k) win(40.0);
    EXPECT_EQ(tracker->playerLevel, 0)
        << "2 + 1 + 1 + 1: the quick window's last point and three slow";
    EXPECT_EQ(PlayerSkillTracking::currentPlayerLevel(), 0);
}

TEST_F(SkillTracking, ALostAttemptIsTimedFromTheFirstMoveOfTheFirstAttempt) {
    tracker->StartTimer();
    engine.stepSeconds(10.0);
    // No StopTimer comes between the two starts, so the second one must leave the running time
    // alone: 10 + 10 seconds, not 10.
    tracker->StartTimer();  // the same level again, after a reload
    engine.stepSeconds(10.0);
    EXPECT_NEAR(tracker->timePlaying, 20.0f, 0.05f);
}

// The first tracker keeps the static Instance. The newcomer only asks for its node to be
// destroyed, so the reference is still valid for this check.
TEST_F(SkillTracking, ASecondTrackerGivesWayToTheLiveOne) {
    auto& second = engine.activeScene().createNode("Second").addComponent<PlayerSkillTracking>();
    EXPECT_EQ(PlayerSkillTracking::Instance.get(), tracker);
    EXPECT_TRUE(second.node().destroyRequested());
}

// Uses no fixture, so no tracker exists here and the static call has to answer without one.
TEST(NoSkillTracker, CountsAsAPlayerOfLevelZero) {
    EXPECT_EQ(PlayerSkillTracking::currentPlayerLevel(), 0);
}

TEST(AbTest, EveryPlayerIsInGroupBWhateverIsStored) {
    Engine engine;
    engine.addService<SettingsService>(std::make_unique<MemoryStore>());
    // The stored letter changes but the answer does not: IsB is true even right after "A" was
    // written.
    Controllers::AB_Test::SetTestToA();
    EXPECT_EQ(Settings::getString("TestType"), "A");
    EXPECT_TRUE(Controllers::AB_Test::IsB());
    Controllers::AB_Test::SetTestToB();
    EXPECT_EQ(Settings::getString("TestType"), "B");
    engine.activeScene().createNode("AB").addComponent<Controllers::AB_Test>();
    EXPECT_EQ(Controllers::AB_Test::currType, Controllers::AB_Test::TypeOfTest::B);
}

}  // namespace
