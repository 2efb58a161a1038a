// Virtual cameras and the brain that follows the live one, blending on a change.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"

namespace {

// A brain on the main camera's node moves that node to the virtual camera with the highest
// priority, and the tests read the result from the node. Virtual cameras are created or switched
// between steps, and the brain reacts on the next step. The first one is taken at once, while a
// later change blends over two seconds from where the camera stands. The engine is declared first
// because the service, the node and the components after it are made from it.
class CameraBrainTest : public testing::Test {
protected:
    VirtualCamera& virtualCamera(const char* name, Vec3 position, int priority) {
        Node& node = engine.activeScene().createNode(name);
        node.setPosition(position);
        auto& vcam = node.addComponent<VirtualCamera>();
        vcam.priority = priority;
        return vcam;
    }

    Engine engine;  // 60 frames a second
    CameraBrainService& brains = engine.addService<CameraBrainService>();
    Node& eye = engine.activeScene().createNode("Main Camera");
    Camera& camera = eye.addComponent<Camera>();
    CameraBrain& brain = eye.addComponent<CameraBrain>();
};

TEST_F(CameraBrainTest, FirstVirtualCameraCutsAtOnce) {
    virtualCamera("A", {1, 2, 3}, 10);
    engine.step();
    EXPECT_EQ(eye.position(), Vec3(1, 2, 3));
    EXPECT_FALSE(brain.isBlending());
}

TEST_F(CameraBrainTest, HigherPriorityTakesOverWithAnEasedBlend) {
    virtualCamera("A", {0, 0, 0}, 10);
    engine.step();
    auto& b = virtualCamera("B", {8, 0, 0}, 20);
    // The step that switches starts the blend but does not advance it, so progress is exactly 0
    // here.
    engine.step();
    EXPECT_EQ(brain.activeVirtualCamera(), &b);
    EXPECT_TRUE(brain.isBlending());
    EXPECT_FLOAT_EQ(brain.blendProgress(), 0.0f);

    engine.stepFrames(30);  // a quarter of the 2 s blend
    EXPECT_NEAR(brain.blendProgress(), 0.25f, 1e-3f);
    // The ease is 3t² - 2t³: at t = 0.25 it gives 0.15625, which puts x at 1.25 of the 8 units,
    // not at the linear 2.
    EXPECT_NEAR(eye.position().x, 8.0f * 0.15625f, 1e-2f) << "eased: slow at the start";
    engine.stepFrames(30);
    EXPECT_NEAR(brain.blendProgress(), 0.5f, 1e-3f);
    EXPECT_NEAR(eye.position().x, 4.0f, 1e-2f);
    // 60 frames finish the remaining second; the extra one keeps rounding from leaving the blend
    // just short of its end.
    engine.stepFrames(61);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_FLOAT_EQ(brain.blendProgress(), 1.0f);
    EXPECT_EQ(eye.position(), Vec3(8, 0, 0));
}

TEST_F(CameraBrainTest, DisablingTheLiveCameraBlendsBackFromWhereTheCameraIs) {
    virtualCamera("A", {0, 0, 0}, 10);
    engine.step();
    auto& b = virtualCamera("B", {8, 0, 0}, 20);
    // One frame to start the blend and 60 to advance it by one of its two seconds.
    engine.stepFrames(61);  // half way: at x = 4
    const float midway = eye.position().x;
    // A is now the best camera left. The new blend starts from the current position, not from B's,
    // so x must still be the midway value after one step.
    b.setEnabled(false);
    engine.step();
    EXPECT_TRUE(brain.isBlending());
    EXPECT_NEAR(eye.position().x, midway, 1e-4f) << "no jump";
    engine.stepSeconds(2.1);
    EXPECT_EQ(eye.position(), Vec3(0, 0, 0));
}

TEST_F(CameraBrainTest, EqualPriorityGoesToTheMostRecentlyEnabled) {
    auto& a = virtualCamera("A", {0, 0, 0}, 10);
    // Enabled after A, so B wins the tie until A is switched off and on again.
    auto& b = virtualCamera("B", {5, 0, 0}, 10);
    engine.step();
    EXPECT_EQ(brain.activeVirtualCamera(), &b);
    a.setEnabled(false);
    a.setEnabled(true);
    engine.step();
    EXPECT_EQ(brain.activeVirtualCamera(), &a);
}

TEST_F(CameraBrainTest, FollowAndLookAtTrackTheirTargetsInTheLatePhase) {
    Node& target = engine.activeScene().createNode("Target");
    auto& vcam = virtualCamera("Follower", {0, 0, 0}, 10);
    vcam.follow = &target;
    vcam.followOffset = {0, 10, 0};
    vcam.lookAt = &target;
    // Moved after the virtual camera was set up, so the step has to read the target's current
    // position: (3, 0, -2) plus the offset gives (3, 10, -2).
    target.setPosition({3, 0, -2});
    engine.step();
    EXPECT_EQ(eye.position(), Vec3(3, 10, -2));
    // The target is straight below the camera. The dot product of two unit vectors is 1 only when
    // they point the same way.
    EXPECT_NEAR(glm::dot(eye.forward(), Vec3(0, -1, 0)), 1.0f, 1e-4f);
}

TEST_F(CameraBrainTest, LensBlendsOnlyForVirtualCamerasThatControlIt) {
    camera.fieldOfView = 40.0f;
    auto& a = virtualCamera("A", {0, 0, 0}, 10);
    engine.step();
    // A does not control the lens, so following it leaves the camera's own 40 degrees in place.
    EXPECT_FLOAT_EQ(camera.fieldOfView, 40.0f);
    auto& b = virtualCamera("B", {0, 0, 0}, 20);
    b.controlsLens = true;
    b.fieldOfView = 80.0f;
    // With the two-second blend the first step would still be at progress 0 and the lens would not
    // have reached 80.
    brain.blendTime = 0.0f;  // cut
    engine.step();
    EXPECT_FLOAT_EQ(camera.fieldOfView, 80.0f);
    (void)a;
}

TEST_F(CameraBrainTest, NoVirtualCameraLeavesTheCameraAlone) {
    eye.setPosition({4, 4, 4});
    engine.stepFrames(3);
    EXPECT_EQ(eye.position(), Vec3(4, 4, 4));
    EXPECT_EQ(brain.activeVirtualCamera(), nullptr);
}

}  // namespace
