// The registry across level scenes: hard slots, event listeners and rollObjectInd.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "registry/global_ref.h"

namespace {
// Stands in for a tile's splatter: listens to the first swipe from its scene's start.
struct FirstSwipeListener : Component {
    // Known only once addListener returns, so the callback captures this and reads the id when it
    // is called.
    Event::ListenerId id = 0;
    void start() override {
        id = GlobalRef::onFirstSwipe->addListener(
            *this, [this] { GlobalRef::onFirstSwipe->removeListener(id); });
    }
};

// Each load of "MainFinal" builds one GlobalRef and three listening tiles, so the tests can tell
// one scene's listeners from two scenes' by the count.
struct Registry : testing::Test {
    Registry() {
        engine.scenes().registerScene("MainFinal", [](Scene& scene) {
            scene.createNode("GlobalRef").addComponent<GlobalRef>();
            for (int i = 0; i < 3; ++i) scene.createNode("tile").addComponent<FirstSwipeListener>();
        });
    }
    Engine engine;
};
}  // namespace

TEST(GlobalRefSlots, EveryTenthPositionIsAHardSlot) {
    // Positions count from 0, so 9 is the tenth; the hard level is offered one position earlier,
    // at 8.
    for (int p : {9, 19, 29}) EXPECT_TRUE(GlobalRef::isHardSlot(p)) << p;
    for (int p : {8, 18, 28}) EXPECT_TRUE(GlobalRef::offersHardLevel(p)) << p;
    for (int p : {0, 8, 10}) EXPECT_FALSE(GlobalRef::isHardSlot(p)) << p;
    for (int p : {0, 9, 19}) EXPECT_FALSE(GlobalRef::offersHardLevel(p)) << p;
}

TEST_F(Registry, TwoLoadsLeaveOnlyTheCurrentScenesListeners) {
    engine.scenes().loadScene("MainFinal");
    engine.stepFrames(2);
    Event* firstSwipe = GlobalRef::onFirstSwipe.get();
    int levelCompleteCalls = 0;
    // Belongs to the first scene, so its level-complete listener must be gone after the second
    // load.
    auto& outsider = engine.activeScene().createNode("x").addComponent<FirstSwipeListener>();
    GlobalRef::onLevelComplete->addListener(outsider, [&] { ++levelCompleteCalls; });

    engine.scenes().loadScene("MainFinal");
    engine.stepFrames(2);
    EXPECT_EQ(GlobalRef::onFirstSwipe.get(), firstSwipe);  // kept for the run
    // The new scene's three tiles; listeners left from the first scene would raise the count to 6
    // or more.
    EXPECT_EQ(GlobalRef::onFirstSwipe->listenerCount(), 3);
    EXPECT_EQ(GlobalRef::onLevelComplete->listenerCount(), 0);  // anew with the scene
    GlobalRef::onLevelComplete->invoke();
    EXPECT_EQ(levelCompleteCalls, 0);

    // The listeners are removed while the event is still calling them; a count of 0 shows that
    // none of the three was passed over.
    GlobalRef::onFirstSwipe->invoke();  // each listener removes itself when called
    EXPECT_EQ(GlobalRef::onFirstSwipe->listenerCount(), 0);
}

TEST_F(Registry, RollObjectIndIsZeroAtEveryLevelStart) {
    engine.scenes().loadScene("MainFinal");
    engine.step();
    // Any value but 0 would do, so that the reset by the next load can be seen.
    GlobalRef::rollObjectInd = 5;
    engine.scenes().loadScene("MainFinal");
    engine.step();
    EXPECT_EQ(GlobalRef::rollObjectInd, 0);
}
