// Clip players and animators driving positions, rotations, scales and alpha.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/math/rotation.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"

namespace {

// Clips are put on a player or an animator on one node, the engine is stepped, and the node's
// transform is read back. The player tests hand clips to Animation and check sampling, looping,
// lookup by name, child paths and a lost target. The animator tests reach their clip through named
// states and triggers instead. Time moves only when the engine is stepped, so clips and flags are
// set first and results are read after. This helper builds the shared clip, x from 0 to 10 in one
// second, so x is ten times the clip's time.
std::shared_ptr<AnimationClip> slide(const char* name = "Slide", bool loop = false) {
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, loop);
    clip->addTrack("", AnimatedProperty::PositionX,
                   keyedCurve({{0.0f, 0.0f}, {1.0f, 10.0f}}, KeyShape::Linear));
    return clip;
}

class AnimationTest : public testing::Test {
protected:
    Engine engine;  // 60 frames a second
    Node& node = engine.activeScene().createNode("Animated");
};

TEST_F(AnimationTest, PlaysAutomaticallyAndHoldsTheEnd) {
    auto& player = node.addComponent<Animation>();
    player.clip = slide();
    node.setLocalPosition({0, 5, 7});  // y and z are not keyed: they stay
    engine.stepFrames(30);             // half a second, the first frame included
    EXPECT_NEAR(node.localPosition().x, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(node.localPosition().y, 5.0f);
    EXPECT_TRUE(player.isPlaying());
    engine.stepSeconds(1.0);
    EXPECT_FLOAT_EQ(node.localPosition().x, 10.0f);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AnimationTest, LoopingClipWrapsAround) {
    auto& player = node.addComponent<Animation>();
    player.clip = slide("Loop", true);
    // 75 frames are 1.25 s; the one-second clip wraps to 0.25 s, where x is 2.5. Without the wrap
    // x would hold at 10.
    engine.stepFrames(75);  // 1.25 s
    EXPECT_NEAR(node.localPosition().x, 2.5f, 1e-3f);
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(AnimationTest, PlayByNameAndUnknownNames) {
    auto& player = node.addComponent<Animation>();
    // Turned off before the first step, so that only play() starts a clip here.
    player.playAutomatically = false;
    auto spin = std::make_shared<AnimationClip>("Settings_On_Horizontal", 0.5f);
    spin->addRotationKeys("", {{0.0f, {0, 0, 0}}, {0.5f, {0, 90, 0}}}, KeyShape::Linear);
    player.clips = {slide(), spin};
    EXPECT_FALSE(player.play("Nope"));
    EXPECT_TRUE(player.play("Settings_On_Horizontal"));
    EXPECT_TRUE(player.isPlaying("Settings_On_Horizontal"));
    // Twice the length of the half-second clip, so the rotation read below is the held last key of
    // 90 degrees.
    engine.stepSeconds(1.0);
    EXPECT_NEAR(math::eulerAngles(node.localRotation()).y, 90.0f, 1e-2f);
}

TEST_F(AnimationTest, ChildPathsAndAlphaTracks) {
    Node& icon = node.createChild("Panel").createChild("Icon");
    auto& renderer = icon.addComponent<MeshRenderer>();
    auto clip = std::make_shared<AnimationClip>("Flash", 1.0f);
    clip->addAlphaKeys("Panel/Icon", {{0.0f, 1.0f}, {1.0f, 0.0f}}, KeyShape::Linear);
    clip->addScaleKeys("Panel/Icon", {{0.0f, {1, 1, 1}}, {1.0f, {3, 3, 3}}}, KeyShape::Linear);
    // No node has this path. The track must be passed over without keeping the alpha and scale
    // tracks from their target.
    clip->addPositionKeys("Missing/Child", {{0.0f, {0, 0, 0}}, {1.0f, {1, 1, 1}}});
    auto& player = node.addComponent<Animation>();
    player.clip = clip;
    engine.stepFrames(30);
    // Half way through the clip: alpha is 1 - 0.5 = 0.5, and the scale below is 1 + 0.5 * 2 = 2.
    EXPECT_NEAR(renderer.material().color().a, 0.5f, 1e-3f);
    EXPECT_NEAR(icon.localScale().x, 2.0f, 1e-3f);
}

TEST_F(AnimationTest, SmoothKeysEaseInAndOut) {
    const AnimationCurve curve = keyedCurve({{0.0f, 0.0f}, {1.0f, 1.0f}}, KeyShape::Smooth);
    EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 0.5f);
    // Smooth follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. The middle value above
    // would be 0.5 for a linear curve too, so this is the check that tells them apart.
    EXPECT_NEAR(curve.evaluate(0.25f), 0.15625f, 1e-5f);
}

TEST_F(AnimationTest, DestroyedTargetIsSkippedAndTheRestOfTheClipPlaysOn) {
    Node& child = node.createChild("Child");
    // The child's track comes first: skipping it must not end the clip's work for the frame.
    auto clip = std::make_shared<AnimationClip>("Move", 1.0f);
    clip->addPositionKeys("Child", {{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}});
    clip->addTrack("", AnimatedProperty::PositionX,
                   keyedCurve({{0.0f, 0.0f}, {1.0f, 10.0f}}, KeyShape::Linear));
    auto& player = node.addComponent<Animation>();
    player.clip = clip;
    engine.stepFrames(30);
    // Without this check the test could pass with a child track that never found its node, and
    // then destroying the child would prove nothing.
    ASSERT_GT(child.localPosition().x, 0.0f) << "the child is a target of the clip";
    // The reference to the child must not be used after this line; from here on only the animated
    // node is read.
    child.destroy();
    engine.stepSeconds(1.0);
    EXPECT_FLOAT_EQ(node.localPosition().x, 10.0f);
    EXPECT_FALSE(player.isPlaying()) << "the clip ran to its end";
}

class AnimatorTest : public AnimationTest {
protected:
    // The member initialiser below runs before this body, so the animator already exists when its
    // controller is assigned.
    AnimatorTest() {
        auto controller = std::make_shared<AnimatorController>();
        auto hint = std::make_shared<AnimationClip>("Hint", 0.5f);
        // The scale goes from 1 to 2 and back to 1, so the middle of the clip can be told from
        // both of its ends.
        hint->addScaleKeys("", {{0.0f, {1, 1, 1}}, {0.25f, {2, 2, 2}}, {0.5f, {1, 1, 1}}});
        // Hint names Idle as the state that follows when its clip ends. Idle comes first in the
        // list, which makes it the starting state.
        controller->states = {{"Idle", nullptr, ""}, {"Hint", hint, "Idle"}, {"Gone", nullptr, ""}};
        controller->transitions = {{"Idle", "Trigger", "Hint"}, {"", "FlyAwayHorizontal", "Gone"}};
        animator.controller = controller;
    }
    Animator& animator = node.addComponent<Animator>();
};

TEST_F(AnimatorTest, StartsInTheFirstState) {
    EXPECT_EQ(animator.currentState(), "");
    engine.step();
    EXPECT_EQ(animator.currentState(), "Idle");
}

TEST_F(AnimatorTest, TriggerPlaysTheStateThenItMovesOnWhenTheClipEnds) {
    engine.step();
    animator.setTrigger("Trigger");
    engine.step();
    EXPECT_EQ(animator.currentState(), "Hint");
    // Brings the clip to about its 0.25 s key, where the scale peaks at 2. The tolerance below
    // leaves room for being a little off the peak.
    engine.stepSeconds(0.25);
    EXPECT_NEAR(node.localScale().x, 2.0f, 0.05f);
    // 0.25 + 0.35 = 0.6 s is past the half-second clip, so the animator has moved on. Idle has no
    // clip, and the scale stays at Hint's last key.
    engine.stepSeconds(0.35);
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_NEAR(node.localScale().x, 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatTakesIt) {
    engine.step();
    animator.play("Gone");
    animator.setTrigger("Trigger");  // no transition from "Gone"
    engine.stepFrames(3);
    EXPECT_EQ(animator.currentState(), "Gone");
    // Idle does have a transition for the waiting trigger, so the next step takes it without a
    // second setTrigger.
    animator.play("Idle");
    engine.step();
    EXPECT_EQ(animator.currentState(), "Hint") << "the trigger stayed set";
}

TEST_F(AnimatorTest, AnyStateTransitionAndReset) {
    engine.step();
    animator.setTrigger("FlyAwayHorizontal");
    // Clearing the trigger before a step has seen it cancels it. Setting it again below shows that
    // the transition itself works, so the reset is what held it back.
    animator.resetTrigger("FlyAwayHorizontal");
    engine.step();
    EXPECT_EQ(animator.currentState(), "Idle");
    animator.setTrigger("FlyAwayHorizontal");
    engine.step();
    EXPECT_EQ(animator.currentState(), "Gone");
}

}  // namespace
