#include "content/main_final/art_end_flight.h"

#include "endlevel/end_game_level_move_controller.h"
#include "endlevel/notebook_controller.h"
#include "flow/game_controller.h"
#include "platform/core/scene.h"
#include "platform/math/rotation.h"
#include "platform/render/animation_clip.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/particle_system.h"
#include "platform/render/virtual_camera.h"

namespace {
// Straight above the page's middle, the page filling most of a portrait screen's width (in page
// units: the page is scaled by 0.8 once aligned).
constexpr Vec3 kEndViewOffset{0.0f, 25.0f, 0.0f};
constexpr float kBlendTime = 0.9f;

Quat lookingDown() {
    return math::lookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
}

Node& virtualCamera(Node& parent, const char* name, int priority) {
    Node& node = parent.createChild(name);
    node.addComponent<VirtualCamera>().priority = priority;
    node.setActive(false);
    return node;
}

void addConfetti(Node& notebook, GameController& game) {
    Node& node = notebook.createChild("EndConfetti");
    node.setLocalPosition({0.0f, 2.0f, 0.0f});
    node.setRotation(math::lookRotation({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    auto& confetti = node.addComponent<ParticleSystem>();
    confetti.playOnAwake = false;
    confetti.loop = false;
    confetti.duration = 0.2f;
    confetti.emissionRate = 600.0f;
    confetti.startLifetime = {1.2f, 2.0f};
    confetti.startSpeed = {9.0f, 15.0f};
    confetti.startSize = {0.25f, 0.45f};
    confetti.shapeAngle = 55.0f;
    confetti.gravityModifier = 1.2f;
    confetti.startColor = {Color::fromHex("#FF8FB1"), Color::fromHex("#FFD166")};
    confetti.maxParticles = 200;
    game.endConfetti = confetti;
}
}  // namespace

void addEndFlight(Scene& scene, Camera& playCamera, NotebookController& notebook,
                  GameController& game) {
    Node& node = scene.createNode("EndGameLevelMoveController");
    auto& flight = node.addComponent<EndGameLevelMoveController>();
    flight.endGameLevelParent = scene.createNode("EndGameLevel");
    // The landed tiles lie as flat as the miniature they land in.
    flight.endGameLevelTargetT = scene.createNode("EndGameLevelTarget");
    flight.MoveUpCurve = keyedCurve({{0.0f, 0.0f}, {0.85f, 1.0f}, {1.0f, 1.0f}}, KeyShape::Smooth);
    flight.RotationCurve = keyedCurve({{0.0f, 0.0f}, {1.0f, 1.0f}}, KeyShape::Smooth);

    // The first end camera holds the play view (the brain cuts to the first camera it follows);
    // the second blends from there to the page.
    playCamera.node().addComponent<CameraBrain>().blendTime = kBlendTime;
    flight.finalMomentCam = virtualCamera(playCamera.node(), "FinalMomentCam", 10);
    Node& endView = virtualCamera(notebook.node(), "EndGameCam", 20);
    endView.setLocalPosition(kEndViewOffset);
    endView.setRotation(lookingDown());
    flight.endGameCam = endView;
    addConfetti(notebook.node(), game);
}
