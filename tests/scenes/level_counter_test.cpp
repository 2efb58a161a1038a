// The HUD's level counter: the ten-level bar as it opens at a position, its activation after a
// win, and the counter across a hard slot (taken as a bonus level, which hides it).
#include <string>
#include <vector>

#include "flow/level_counter.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"

namespace {
const std::string kOneRow = levelDocument(R"([[1,1,1,1,1],[1,101,101,101,1],[1,1,1,1,1]])",
                                          R"([{"xInd":1,"yInd":1,"colorCode":101}])");

class Counter : public MainFinalFixture {
protected:
    void startAt(int position) {
        Settings::setInt(Keys::IN_GAME_LVL, position);
        play(kOneRow);
    }
    LevelCounter& counter() { return *engine.activeScene().findComponent<LevelCounter>(true); }
    int filledBars() {
        int filled = 0;
        for (const Ref<Image>& bar : counter().bars)
            filled += bar->sprite == counter().indicators[1] ? 1 : 0;
        return filled;
    }
    bool shown(int circle) { return counter().activeCircles[circle]->activeSelf(); }
    bool raised(int circle) {
        return counter().activeCircles[circle]->localScale().x == LevelCounter::kActiveScale;
    }
    std::string number(int circle) {
        return counter().activeCircles[circle]->getComponentInChildren<Text>(true)->text;
    }
    bool connectorShown(int circle) {
        return counter().activeCircles[circle]->findChild("Connector")->activeSelf();
    }
    void winAndWait(double seconds) {
        game().SkipLevel();
        wait(seconds);
    }
    void wait(double seconds) {
        const double until = engine.clock().time + seconds;
        while (engine.clock().time + 1e-9 < until) engine.step();
    }
};

struct Opening {
    int position;
    int filled;         // bars, and circles shown
    std::string first;  // the first circle's number
};

TEST_F(Counter, OpensWithTheGroupsLevelsReachedAndTheCurrentOneRaised) {
    for (const Opening& c : {Opening{0, 1, "1"}, Opening{4, 5, "1"}, Opening{9, 10, "1"},
                             Opening{10, 1, "11"}, Opening{45, 6, "41"}}) {
        SCOPED_TRACE(c.position);
        startAt(c.position);
        ASSERT_EQ(counter().activeCircles.size(), 10u);
        ASSERT_EQ(counter().bars.size(), 10u);
        EXPECT_EQ(filledBars(), c.filled);
        EXPECT_EQ(counter().posInd, c.filled - 1);
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(shown(k), k < c.filled) << k;
            EXPECT_EQ(raised(k), k == c.filled - 1) << k;
        }
        EXPECT_EQ(number(0), c.first);
        EXPECT_EQ(number(c.filled - 1), std::to_string(c.position + 1));
        // The hard slot is the bonus level, whose caption stands for the counter.
        EXPECT_EQ(game().levelCircles->activeSelf(), !GlobalRef::isHardSlot(c.position));
    }
}

TEST_F(Counter, AWinLinksTheNextCircleAndActivatesItASecondLater) {
    startAt(3);
    EXPECT_FALSE(connectorShown(3));
    winAndWait(0.5);
    EXPECT_TRUE(connectorShown(3)) << "the line toward the next level grows at once";
    EXPECT_FALSE(shown(4));
    wait(0.6);
    EXPECT_TRUE(shown(4));
    EXPECT_TRUE(raised(4));
    EXPECT_FALSE(raised(3));
    EXPECT_FALSE(connectorShown(4));
    EXPECT_EQ(number(4), "5");
}

// Position 8 is the level before the hard slot 9: its win fills the group's last circle, the
// taken offer plays the slot (as a bonus level, the bar full and hidden), its win raises the
// numbers, and position 10 opens the next group.
TEST_F(Counter, CrossesAHardSlot) {
    startAt(8);
    ASSERT_TRUE(game().showHardLevel);
    winAndWait(1.5);
    EXPECT_TRUE(shown(9));
    EXPECT_TRUE(raised(9));
    EXPECT_EQ(number(9), "10");
    game().LoadHardLevel();
    engine.step();
    setCurrentLevelDocument(engine.activeScene(), {"TestLevel", kOneRow});
    engine.step();
    ASSERT_EQ(Settings::getInt(Keys::IN_GAME_LVL, 0), 9);
    ASSERT_TRUE(game().isBonusLevel);
    EXPECT_FALSE(game().levelCircles->activeSelf()) << "the bonus caption stands for it";
    EXPECT_EQ(filledBars(), 10);
    EXPECT_TRUE(raised(9));

    // The full group's win raises every number: the circles then read 2 to 11.
    winAndWait(0.5);
    EXPECT_EQ(number(0), "2");
    EXPECT_EQ(number(9), "11");
    EXPECT_TRUE(raised(9));
    const Scene* won = &engine.activeScene();
    ASSERT_TRUE(stepUntil([&] { return &engine.activeScene() != won; }));  // the flight, the reload
    engine.step();
    ASSERT_EQ(Settings::getInt(Keys::IN_GAME_LVL, 0), 10);
    EXPECT_EQ(filledBars(), 1);
    EXPECT_EQ(number(0), "11");
    EXPECT_TRUE(game().levelCircles->activeSelf());
}

}  // namespace
