// The tutorial's hint stepping and the level counter's bar and activation, on plain nodes.
#include <gtest/gtest.h>

#include "flow/level_counter.h"
#include "flow/tutorial.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

TEST(TutorialHints, StepOnePerMoveAndAllHideAfterTheLast) {
    Engine engine;
    Node& hints = engine.activeScene().createNode("Tutorial");
    // The hints start hidden, so the first one showing after the step is the tutorial's own doing.
    for (int k = 0; k < 3; ++k) hints.createChild("Hint").setActive(false);
    auto& tutorial = hints.addComponent<Tutorial>();
    engine.step();
    const auto shown = [&hints] {
        std::vector<bool> states;
        for (int k = 0; k < hints.childCount(); ++k) states.push_back(hints.child(k)->activeSelf());
        return states;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    tutorial.setNextActiveChild();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    tutorial.setNextActiveChild();
    // From the second hint, the first of these two calls shows the third and the other goes past
    // the end. The index then rests at 3, the number of hints, and no hint is shown.
    tutorial.setNextActiveChild();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(tutorial.currentActiveChild, 3);
    tutorial.setNextActiveChild();
    EXPECT_EQ(tutorial.currentActiveChild, 3) << "after the last hint nothing changes";
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

class LevelCounterBar : public testing::Test {
protected:
    LevelCounterBar() {
        Node& root = engine.activeScene().createNode("LevelCounter");
        counter = &root.addComponent<LevelCounter>();
        // Two separate sprites, because filled() tells a filled bar by which sprite object it
        // holds: indicators[1] means filled.
        counter->indicators = {std::make_shared<Sprite>(), std::make_shared<Sprite>()};
        for (int k = 0; k < 10; ++k) {
            counter->bars.emplace_back(root.createChild("Bar").addComponent<Image>());
            Node& circle = root.createChild("Circle");
            circle.addComponent<Text>().text = std::to_string(k + 1);
            circle.createChild("Connector").setActive(false);
            circle.createChild("AnimationCircle").addComponent<Image>();
            counter->activeCircles.emplace_back(circle);
        }
    }
    int filled() const {
        int count = 0;
        for (const Ref<Image>& bar : counter->bars)
            count += bar->sprite == counter->indicators[1] ? 1 : 0;
        return count;
    }
    Engine engine;
    LevelCounter* counter = nullptr;
};

TEST_F(LevelCounterBar, FillsTheSegmentsOfTheGroupOfTen) {
    // The position in the group is (shownLevel - 1) % 10 and the filled bars are one more: 20
    // gives 19 % 10 = 9 and ten bars, 21 gives 0 and one bar.
    const struct {
        int shownLevel, posInd, filled;
    } cases[] = {{1, 0, 1}, {9, 8, 9}, {10, 9, 10}, {11, 0, 1}, {20, 9, 10}, {21, 0, 1}};
    // The cases share one counter and run in order, so going from 10 to 11 also checks that a full
    // bar is emptied back to one segment.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownLevel);
        counter->setCircles(c.shownLevel);
        EXPECT_EQ(counter->posInd, c.posInd);
        EXPECT_EQ(filled(), c.filled);
    }
}

TEST_F(LevelCounterBar, AtTheEndOfALevelTheNextCircleLightsASecondLater) {
    counter->setCircles(4);
    counter->gameOverSet();
    // Shown level 4 sits at index 3, so the circle to light is index 4. It keeps its normal scale
    // until the delay has passed; 1.1 seconds clears the one second with a margin.
    Node& next = *counter->activeCircles[4];
    EXPECT_FLOAT_EQ(next.localScale().x, 1.0f);
    engine.stepSeconds(1.1);
    EXPECT_FLOAT_EQ(next.localScale().x, LevelCounter::kActiveScale);
    EXPECT_EQ(counter->animationCircle.get(), next.findChild("AnimationCircle"));
}

// The last level of a group (the hard slot at shown level 10) completes it: every circle's
// number moves on by one and the last circle stays the active one.
TEST_F(LevelCounterBar, TheHardSlotCompletesTheGroupAndRaisesTheNumbers) {
    // Shown level 10 sits at index 9, with no circle after it to light. The connector that comes
    // on is therefore that of the circle before, index 8, and the last circle is scaled up at
    // once.
    counter->setCircles(10);
    counter->gameOverSet();
    Node& last = *counter->activeCircles[9];
    EXPECT_FLOAT_EQ(last.localScale().x, LevelCounter::kActiveScale);
    EXPECT_EQ(counter->currentConnector.get(), counter->activeCircles[8]->findChild("Connector"));
    EXPECT_TRUE(counter->currentConnector->activeSelf());
    EXPECT_EQ(counter->activeCircles[0]->getComponent<Text>()->text, "2");
    EXPECT_EQ(last.getComponent<Text>()->text, "11");
    engine.stepSeconds(1.1);
    // Stepping past the delay checks that no later action turns on the connector of the last
    // circle, which leads nowhere.
    EXPECT_FALSE(last.findChild("Connector")->activeSelf());
}

}  // namespace
