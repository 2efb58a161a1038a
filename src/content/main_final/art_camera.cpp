#include "content/main_final/art_camera.h"

#include "endlevel/camera_controller.h"
#include "platform/core/scene.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"

namespace {
// Straight above the board's far rows, looking down with the far edge up. With this height and
// lens the size tables keep every level from 2 to 14 cells whole on screen at 9 : 19.5 and at
// 3 : 4, with the upper part of a portrait screen free for the notebook page.
constexpr Vec3 kRigPosition{0.0f, 40.0f, -2.0f};
constexpr float kFieldOfView = 32.0f;
}  // namespace

CameraRig addCameraRig(Scene& scene) {
    Node& rig = scene.createNode("CameraRig");
    rig.setPosition(kRigPosition);
    rig.setRotation(math::lookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    auto& controller = rig.addComponent<CameraController>();
    Node& play = rig.createChild("CamPlay");
    play.tag = "MainCamera";
    auto& camera = play.addComponent<Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.farClipPlane = 200.0f;
    camera.clearColor = Color::fromHex("#F3E9DF");
    Node& finalMoment = rig.createChild("CamFinalMoment");
    finalMoment.setActive(false);
    controller.camPlay = play;
    controller.camFinalMoment = finalMoment;
    return {camera, controller};
}
