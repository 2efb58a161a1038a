// Routines: run at once when started, every wait kind, stopping, waiting on routines, and the
// end of routines with their component or scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace {
// The steps live in the component, so a routine that writes to them by reference must not run on
// after the component is gone.
struct Runner : Component {
    std::vector<std::string> steps;
};

// The members are built in this order and depend on it: the node needs the engine, the runner the
// node, and steps refers into the runner.
struct Routines : testing::Test {
    Engine engine;
    Node& node = engine.activeScene().createNode("runner");
    Runner& runner = node.addComponent<Runner>();
    std::vector<std::string>& steps = runner.steps;
};

// Adds its entry before it waits, so the first one appears inside startRoutine. A count of 2 gives
// two frame entries and, after the second wait, "done".
Routine frames(std::vector<std::string>& steps, int count) {
    for (int i = 0; i < count; ++i) {
        steps.push_back("frame " + std::to_string(Time::frameCount()));
        co_await Wait::nextFrame();
    }
    steps.push_back("done");
}
}  // namespace

TEST_F(Routines, RunsAtOnceUpToItsFirstSuspension) {
    engine.step();
    // Started between frames 1 and 2, so the first entry still carries frame 1. Frame 2 adds its
    // entry, frame 3 adds "done", and frame 4 adds nothing.
    runner.startRoutine(frames(steps, 2));
    EXPECT_EQ(steps, (std::vector<std::string>{"frame 1"}));
    engine.stepFrames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"frame 1", "frame 2", "done"}));
}

TEST_F(Routines, NotStartedDoesNothing) {
    { Routine unused = frames(steps, 1); }
    engine.step();
    // The routine was created and dropped without startRoutine, so not even the entry before its
    // first wait was written.
    EXPECT_TRUE(steps.empty());
}

TEST_F(Routines, SecondsFollowScaledTimeAndNeverEndInTheSameFrame) {
    // Captures nothing and takes what it needs as parameters, because those are kept with the
    // coroutine, while captures stay in the lambda object.
    auto wait = [](std::vector<std::string>& out, double seconds) -> Routine {
        co_await Wait::seconds(seconds);
        out.push_back("after " + std::to_string(Time::frameCount()));
    };
    // A wait of zero seconds is already over when it begins, yet it resumes only in the next
    // frame, hence "after 1".
    runner.startRoutine(wait(steps, 0.0));
    runner.startRoutine(wait(steps, 0.1));
    engine.stepFrames(6);  // 1/60 s frames: 0.1 s is reached on the sixth frame
    EXPECT_EQ(steps, (std::vector<std::string>{"after 1", "after 6"}));

    steps.clear();
    // At half speed a frame counts as 1/120 s, so 0.1 s takes 12 frames: nothing after 11, resumed
    // on the twelfth.
    Time::setTimeScale(0.5f);
    runner.startRoutine(wait(steps, 0.1));
    engine.stepFrames(11);
    EXPECT_TRUE(steps.empty());
    engine.step();
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(Routines, EndOfFrameAndFixedStepWaits) {
    struct Tracker : Component {
        std::vector<std::string>* steps;
        void update() override { steps->push_back("update"); }
        void fixedUpdate() override { steps->push_back("fixed"); }
    };
    node.addComponent<Tracker>().steps = &steps;
    // Lets the tracker start in a frame of its own, whose entry is then cleared, so the frames
    // below show only regular calls.
    engine.step(0.0);
    steps.clear();
    auto endOfFrame = [](std::vector<std::string>& out) -> Routine {
        co_await Wait::endOfFrame();
        out.push_back("end of frame");
        co_await Wait::endOfFrame();
        out.push_back("end of next frame");
    };
    auto fixed = [](std::vector<std::string>& out) -> Routine {
        co_await Wait::fixedStep();
        out.push_back("after fixed step");
    };
    runner.startRoutine(endOfFrame(steps));
    runner.startRoutine(fixed(steps));
    engine.step(0.01);  // no fixed step in this frame
    EXPECT_EQ(steps, (std::vector<std::string>{"update", "end of frame"}));
    steps.clear();
    // The two frames of 0.01 s add up to one fixed step. The routine waiting for it resumes right
    // after fixedUpdate and before update, while the second end-of-frame wait had to last until
    // this frame.
    engine.step(0.01);
    EXPECT_EQ(steps, (std::vector<std::string>{"fixed", "after fixed step", "update",
                                               "end of next frame"}));
}

TEST_F(Routines, StopEndsWithoutFurtherSteps) {
    RoutineHandle handle = runner.startRoutine(frames(steps, 100));
    engine.stepFrames(2);
    EXPECT_TRUE(handle.running());
    runner.stopRoutine(handle);
    EXPECT_FALSE(handle.running());
    // Steps seen before the stop remain; only further ones must not come, so the count is
    // compared, not an empty list.
    const size_t seen = steps.size();
    engine.stepFrames(3);
    EXPECT_EQ(steps.size(), seen);
}

TEST_F(Routines, DisablingOrDestroyingTheComponentEndsItsRoutines) {
    RoutineHandle first = runner.startRoutine(frames(steps, 100));
    // Three ways to end a routine follow, with a fresh one for each. Disabling the component and
    // deactivating its node act at once, while destroy() needs the step below to take effect.
    runner.setEnabled(false);
    EXPECT_FALSE(first.running());
    runner.setEnabled(true);
    RoutineHandle second = runner.startRoutine(frames(steps, 100));
    node.setActive(false);
    EXPECT_FALSE(second.running());
    node.setActive(true);
    RoutineHandle third = runner.startRoutine(frames(steps, 100));
    runner.destroy();
    engine.step();
    EXPECT_FALSE(third.running());
}

TEST_F(Routines, StartingOnAnInactiveComponentStartsNothing) {
    node.setActive(false);
    EXPECT_FALSE(runner.startRoutine(frames(steps, 1)).running());
    // The routine is not run even up to its first wait, unlike one started on an active component.
    EXPECT_TRUE(steps.empty());
}

TEST_F(Routines, WaitingOnARoutineResumesTheMomentItEnds) {
    auto child = [](std::vector<std::string>& out) -> Routine {
        co_await Wait::nextFrame();
        out.push_back("child done");
    };
    // Captures by reference and goes on over several frames, so the lambda object must stay alive
    // until the routine has ended.
    auto parent = [&](std::vector<std::string>& out) -> Routine {
        out.push_back("parent begins");
        // Begun in frame 1, the child ends in frame 2 and the parent goes on in that same frame.
        // The second child starts there, ends in frame 3 and again releases the parent without a
        // frame's delay.
        co_await child(out);
        out.push_back("parent after child, frame " + std::to_string(Time::frameCount()));
        RoutineHandle other = runner.startRoutine(child(out));
        co_await other;
        out.push_back("parent after handle, frame " + std::to_string(Time::frameCount()));
    };
    engine.step();
    runner.startRoutine(parent(steps));
    engine.stepFrames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begins", "child done",
                                               "parent after child, frame 2", "child done",
                                               "parent after handle, frame 3"}));
}

TEST_F(Routines, AwaitingAnEndedRoutineGoesOnAtOnce) {
    auto instant = []() -> Routine { co_return; };
    auto parent = [&](std::vector<std::string>& out) -> Routine {
        co_await instant();
        out.push_back("went on");
    };
    runner.startRoutine(parent(steps));
    // No step was made: the child ended during the wait itself, so the parent ran to its end
    // inside startRoutine.
    EXPECT_EQ(steps, (std::vector<std::string>{"went on"}));
}

TEST_F(Routines, AStoppedRoutineFreesItsWaiterOnTheNextFrame) {
    RoutineHandle child = runner.startRoutine(frames(steps, 100));
    auto waiter = [](RoutineHandle target, std::vector<std::string>& out) -> Routine {
        co_await target;
        out.push_back("waiter resumed");
    };
    // The waiter sits on another component, so stopping the child touches only the routine being
    // waited on.
    auto& other = node.addComponent<Runner>();
    other.startRoutine(waiter(child, other.steps));
    // A stopped routine never reaches its end, which would have resumed the waiter. The waiter is
    // let go in the next frame instead of hanging for good.
    runner.stopRoutine(child);
    engine.step();
    EXPECT_EQ(other.steps, (std::vector<std::string>{"waiter resumed"}));
}

TEST_F(Routines, InvokeCallsOnceAfterTheDelay) {
    int calls = 0;
    runner.invoke([&] { ++calls; }, 0.05f);
    // 0.05 s is three frames of 1/60 s, so two are too few. The five after that go well past the
    // delay and would show a second call.
    engine.stepFrames(2);
    EXPECT_EQ(calls, 0);
    engine.stepFrames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(Routines, ARoutineThatStopsItselfEndsAtItsNextSuspension) {
    auto selfStopping = [&](std::vector<std::string>& out) -> Routine {
        // The routine is in the middle of running and cannot be torn down under itself, so the
        // stop takes hold at its next wait.
        runner.stopAllRoutines();
        out.push_back("rest of this step runs");
        co_await Wait::nextFrame();
        out.push_back("never");
    };
    runner.startRoutine(selfStopping(steps));
    engine.stepFrames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"rest of this step runs"}));
}

// Each component's routines are its own, also after some of them ended and were dropped.
TEST_F(Routines, EndingOneComponentsRoutinesLeavesTheOthersRunning) {
    Runner& other = engine.activeScene().createNode("other").addComponent<Runner>();
    runner.startRoutine(frames(steps, 1));
    other.startRoutine(frames(other.steps, 1));
    engine.stepFrames(2);  // both ended and dropped
    std::vector<RoutineHandle> mine, theirs;
    // Starting them in turn mixes the routines of the two components, so stopping one component's
    // must pick them out from between the other's.
    for (int i = 0; i < 3; ++i) {
        mine.push_back(runner.startRoutine(frames(steps, 100)));
        theirs.push_back(other.startRoutine(frames(other.steps, 100)));
    }
    runner.stopAllRoutines();
    for (const RoutineHandle& handle : mine) EXPECT_FALSE(handle.running());
    for (const RoutineHandle& handle : theirs) EXPECT_TRUE(handle.running());
    mine.push_back(runner.startRoutine(frames(steps, 100)));
    other.destroy();
    engine.step();
    for (const RoutineHandle& handle : theirs) EXPECT_FALSE(handle.running());
    EXPECT_TRUE(mine.back().running());
    // One routine of runner is left and adds one entry a frame, so exactly one more shows that it
    // runs and the stopped ones do not.
    const size_t seen = steps.size();
    engine.step();
    EXPECT_EQ(steps.size(), seen + 1);
}

TEST_F(Routines, UnloadingASceneEndsEveryRoutineOfIt) {
    engine.scenes().registerScene("crowd", [](Scene&) {});
    engine.scenes().registerScene("empty", [](Scene&) {});
    engine.scenes().loadScene("crowd");
    // The step carries out the requested load; the members below must be created in "crowd", not
    // in the scene before it.
    engine.step();
    // Kept outside the components, so the entries can still be read after the scene and its
    // runners are gone.
    std::vector<std::string> crowdSteps;
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 200; ++i) {
        Runner& member = engine.activeScene().createNode("member").addComponent<Runner>();
        // 200 members with 3 routines each make 600 handles, none of which would end by itself
        // within this test.
        for (int k = 0; k < 3; ++k) handles.push_back(member.startRoutine(frames(crowdSteps, 100)));
    }
    engine.scenes().loadScene("empty");
    engine.step();
    for (const RoutineHandle& handle : handles) ASSERT_FALSE(handle.running());
    const size_t seen = crowdSteps.size();
    engine.stepFrames(2);
    EXPECT_EQ(crowdSteps.size(), seen);
}
