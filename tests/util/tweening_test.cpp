// LerpingUtil and GradualScale, played on the frame loop.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "util/gradual_scale.h"
#include "util/lerping_util.h"

namespace {
// An empty component, needed only because routines are started on one.
struct Runner : Component {};

struct Tweening : testing::Test {
    // A frame of 1/32 second is exact in binary, so progress adds up without rounding and whole
    // lists can be compared with ==. The step taken here gives the engine a frame time, which a
    // routine already adds to its progress during its immediate first call.
    Tweening() : engine(EngineOptions{.frameTime = 1.0 / 32.0}) { engine.step(); }
    Engine engine;
    Node& node = engine.activeScene().createNode("runner");
    Runner& runner = node.addComponent<Runner>();
    std::vector<float> values;
    // Captures the fixture itself, so each test's calls land in its own values list.
    std::function<void(float)> record = [this](float v) { values.push_back(v); };
};
}  // namespace

TEST_F(Tweening, SpeedFourAtOneThirtySecondFramesGivesTenCallsEndingTwiceOnTheEnd) {
    // Each frame adds 4 / 32 = 1/8 of the range, which is 1 here. Progress of exactly 1 still
    // counts as a normal call and gives the first 8; the closing call on the next frame gives the
    // second.
    RoutineHandle lerp = runner.startRoutine(LerpingUtil::Lerp(record, 4.0f, 0.0f, 8.0f));
    EXPECT_EQ(values, (std::vector<float>{0.0f}));  // the first call at once
    engine.stepFrames(12);
    EXPECT_EQ(values, (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7, 8, 8}));
    EXPECT_FALSE(lerp.running());
}

TEST_F(Tweening, DownwardRangeAndUnclampedValues) {
    runner.startRoutine(LerpingUtil::Lerp(record, 4.0f, 1.0f, 0.0f));
    engine.stepFrames(12);
    EXPECT_EQ(values.size(), 10u);
    // One eighth of the way down from 1 to 0.
    EXPECT_FLOAT_EQ(values[1], 0.875f);
    EXPECT_EQ(values.back(), 0.0f);

    values.clear();
    runner.startRoutine(LerpingUtil::Lerp(record, 4.0f, -0.5f, 1.0f));
    EXPECT_EQ(values.front(), -0.5f);
}

// Progress never grows, so the routine repeats its start value until something else stops it: one
// immediate call and one for each of the 100 frames.
TEST_F(Tweening, SpeedZeroNeverEnds) {
    RoutineHandle lerp = runner.startRoutine(LerpingUtil::Lerp(record, 0.0f, 2.0f, 3.0f));
    engine.stepFrames(100);
    EXPECT_TRUE(lerp.running());
    EXPECT_EQ(values.size(), 101u);
    for (float v : values) ASSERT_EQ(v, 2.0f);
}

TEST_F(Tweening, ALongFrameJumpsPastTheEndThenEndsOnTheNextFrame) {
    runner.startRoutine(LerpingUtil::Lerp(record, 1.0f, 0.0f, 10.0f));
    // The immediate call has already added 1/32, so this frame supplies the rest. Time is added
    // after the call, which therefore still shows 1/32 of the range, about 0.31.
    engine.step(0.9 - 1.0 / 32.0);  // progress to 0.9 after this step's addition
    engine.step(0.5);               // one long frame: the call shows 0.9, progress passes 1
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[2], 9.0f, 1e-4f);
    engine.step();
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[3], 10.0f);
    engine.stepFrames(3);
    // The end value is delivered once, and later frames add nothing.
    EXPECT_EQ(values.size(), 4u);
}

TEST_F(Tweening, TheGenericFormPassesItsObject) {
    std::vector<std::pair<float, int>> calls;
    // The immediate first call is enough to see the 7 arrive, so no frame is stepped.
    runner.startRoutine(LerpingUtil::Lerp([&](float v, int tag) { calls.emplace_back(v, tag); }, 7,
                                          4.0f, 0.0f, 1.0f));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].second, 7);
}

TEST_F(Tweening, GradualScaleCases) {
    Node& scaled = engine.activeScene().createNode("scaled");
    auto& scale = scaled.addComponent<Util::GradualScale>();
    EXPECT_EQ(scale.target.get(), &scaled);  // no target: its own node
    scale.minScale = Vec3(1.0f);
    scale.maxScale = Vec3(3.0f);
    scale._curve = AnimationCurve::linear(0, 0, 1, 1);

    scale.lengthInSeconds = 0.0f;  // length 0: the curve's value at 1, at once
    scale.StartScalling();
    EXPECT_EQ(scaled.localScale(), Vec3(3.0f));

    // Puts the scale back to the minimum so that the 3 left by the previous case cannot pass for a
    // result.
    scaled.setLocalScale(Vec3(1.0f));
    scale.lengthInSeconds = 0.25f;  // eight frames
    scale.StartScalling();
    EXPECT_EQ(scaled.localScale(), Vec3(1.0f));
    engine.stepFrames(4);
    // Four of eight frames are half the length; the linear curve gives 0.5, so the scale is 1 +
    // 0.5 * (3 - 1) = 2.
    EXPECT_NEAR(scaled.localScale().x, 2.0f, 1e-5f);
    engine.stepFrames(4);
    EXPECT_EQ(scaled.localScale(), Vec3(3.0f));

    scaled.setLocalScale(Vec3(1.0f));
    scaled.setActive(false);  // inactive: starts nothing
    scale.StartScalling();
    // Eight frames would have been enough to reach 3, so a scale still at 1 shows that nothing
    // ran.
    engine.stepFrames(8);
    EXPECT_EQ(scaled.localScale(), Vec3(1.0f));
}
