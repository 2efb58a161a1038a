/*
 * Builds the end-of-level row of multiplier blocks and the cage around it, and wires both into one
 * FinalMomentStage. The row's generator receives a template, a callable that builds one complete
 * block under whatever parent it is given, so no block exists once the setup returns. The cage
 * panes and the sweep, by contrast, are created at once under the same root, and the stage holds
 * references to them.
 */
#include "content/main_final/art_final_moment.h"

#include "content/main_final/art_parts.h"
#include "content/main_final/final_moment_stage.h"
#include "endlevel/cage_side_controller.h"
#include "endlevel/final_moment_block.h"
#include "endlevel/final_moment_generator.h"
#include "platform/core/node_template.h"
#include "platform/core/scene.h"
#include "platform/math/rotation.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "util/effects/set_render_que.h"

namespace {
// Face up, its top toward the page: read the right way by the cameras above the board.
Quat faceUp() {
    return math::lookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
}

// Emits for 0.12 s at 400 a second, about 48 particles, which stays under the cap of 60. The node
// is turned so that its forward points straight up.
ParticleSystem& addBurst(Node& block) {
    Node& node = block.createChild("Burst");
    node.setRotation(math::lookRotation({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    auto& burst = node.addComponent<ParticleSystem>();
    burst.playOnAwake = false;
    burst.loop = false;
    burst.duration = 0.12f;
    burst.emissionRate = 400.0f;
    burst.startLifetime = {0.4f, 0.7f};
    burst.startSpeed = {2.5f, 5.0f};
    burst.startSize = {0.12f, 0.22f};
    burst.shapeAngle = 50.0f;
    burst.shapeRadius = 0.3f;
    burst.gravityModifier = 0.8f;
    burst.startColor = {Color::fromHex("#FFFFFF"), Color::fromHex("#FFD166")};
    burst.maxParticles = 60;
    return burst;
}

// A block stands on the floor: its body's scale is its size, its top its height.
NodeTemplate multiplierBlock(std::shared_ptr<Mesh> body) {
    auto fallback = litMaterial("#F4C95D");
    // Captured by value: the template outlives this call, and its copies of the pointers keep the
    // one mesh and one fallback material alive for every block it makes.
    return [body, fallback](Node& parent) -> Node& {
        Node& block = parent.createChild("FinalMomentBlock");
        auto& moment = block.addComponent<FinalMomentBlock>();
        Node& scaled = block.createChild("Body");
        auto& box = scaled.addComponent<BoxCollider>();
        // Half a unit up, like the mesh below, so the unit box stands on the body's origin. With a
        // y scale of 3 the mesh spans 0 to 3 and its foot stays on the floor.
        box.center = {0.0f, 0.5f, 0.0f};
        box.isTrigger = true;
        scaled.addComponent<FinalMomentBlockContact>();
        Node& shape = scaled.createChild("Mesh");
        shape.setLocalPosition({0.0f, 0.5f, 0.0f});
        moment.meshRenderer = addRenderer(shape, body, fallback);
        // A child of the block, not of the scaled body, so a tall block doesn't stretch its
        // digits. The burst hangs there for the same reason.
        Node& label = block.createChild("Multiplier");
        label.setRotation(faceUp());
        auto& text = label.addComponent<TextMesh>();
        text.fontSize = FinalMomentStage::kLabelSize;
        text.color = Color::fromHex("#3D3542");
        moment.textMultiplier = text;
        moment.particleSystem = addBurst(block);
        return block;
    };
}

// Clear until it flashes: its colour's alpha is what the flash moves.
Node& cagePane(Node& parent, const std::shared_ptr<Material>& glass) {
    Node& pane = parent.createChild("CageSide");
    // The pane gets its renderer without a mesh here, only the glass material shared by all panes.
    auto& renderer = addRenderer(pane, nullptr, glass);
    pane.addComponent<BoxCollider>().isTrigger = true;
    pane.addComponent<SetRenderQue>().renderer = renderer;
    pane.addComponent<CageSideController>();
    return pane;
}
}  // namespace

void addFinalMoment(Scene& scene) {
    Node& root = scene.createNode("FinalMoment");
    auto& stage = root.addComponent<FinalMomentStage>();
    auto& row = root.createChild("FinalMomentRow").addComponent<FinalMomentGenerator>();
    row.finalMomentBlockPrefab = multiplierBlock(MeshBuilder::roundedBox({1, 1, 1}, 0.08f, 2));
    stage.generator = row;

    // Unlit, so that the flash glows rather than greys under the board's soft light.
    auto glass = std::make_shared<Material>("Unlit/Transparent");
    glass->setColor(Color::fromHex("#FFD166").withAlpha(0.0f));
    glass->renderQueue = 3000;
    // Makes one pane for each slot the stage already has; the loop variable is a reference, so the
    // assignment fills the stage's own slot.
    for (Ref<Node>& side : stage.cageSides) side = cagePane(root, glass);

    Node& sweep = root.createChild("CageSweep");
    sweep.tag = "Cage";
    auto& body = sweep.addComponent<Rigidbody>();
    // Kinematic and free of gravity, so the sweep neither falls nor gets pushed, and moves only
    // when code moves it.
    body.isKinematic = true;
    body.useGravity = false;
    sweep.addComponent<BoxCollider>().isTrigger = true;
    sweep.setActive(false);
    stage.sweep = sweep;
}
