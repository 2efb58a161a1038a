// The small set-up effects, each on a plain frame loop: random rotation, render queue, particle
// tint, tiling factor and the showcase arrangement.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/math/rotation.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "player/connected_blob.h"
#include "player/draw_object.h"
#include "player/draw_object_controller.h"
#include "util/effects/nyan_cat_script.h"
#include "util/effects/set_random_rotation.h"
#include "util/effects/set_render_que.h"
#include "util/effects/test.h"
#include "util/effects/tobre_particle_color_setter.h"

namespace {

struct SmallEffects : testing::Test {
    Node& node(const char* name) { return engine.activeScene().createNode(name); }
    // A sponge tagged as the scene's draw objects are, with a body renderer.
    Node& sponge(Vec3 at) {
        Node& made = node("DrawObject");
        made.tag = "DrawObj";
        made.setPosition(at);
        auto& drawObject = made.addComponent<DrawObject>();
        made.addComponent<DrawObjectController>();
        // The renderer sits on a child node, so the DrawObject has to be given it explicitly
        // through mr.
        auto& body = made.createChild("Body").addComponent<MeshRenderer>();
        body.mesh = MeshBuilder::box(Vec3(1.0f));
        drawObject.mr = body;
        return made;
    }

    // Declared before the engine, so the capture is already running while the engine is built and
    // outlives it when the fixture is torn down.
    Log::Capture log;
    Engine engine;
};

TEST_F(SmallEffects, RandomRotationWithEqualBoundsSetsTheAngleAndKeepsTheOthers) {
    Node& turned = node("Turned");
    turned.setLocalRotation(math::fromEuler({10.0f, 20.0f, 30.0f}));
    auto& random = turned.addComponent<SetRandomRotation>();
    random.Y = true;
    // With both bounds at 75 the random draw has one possible result, which lets the test name the
    // angle.
    random.yRotMin = random.yRotMax = 75.0f;
    engine.step();
    const Vec3 angles = math::eulerAngles(turned.localRotation());
    EXPECT_NEAR(angles.x, 10.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 75.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 30.0f, 1e-3f);
}

TEST_F(SmallEffects, RandomRotationWithNoAxisChosenChangesNothing) {
    Node& still = node("Still");
    const Quat before = math::fromEuler({10.0f, 20.0f, 30.0f});
    still.setLocalRotation(before);
    auto& random = still.addComponent<SetRandomRotation>();
    // The ranges are wide open while no axis flag is set, so the flags alone must hold the
    // rotation still.
    random.xRotMax = random.yRotMax = random.zRotMax = 180.0f;
    engine.step();
    // Compared exactly, so even a rotation written back with a small rounding difference would
    // fail.
    EXPECT_EQ(still.localRotation(), before);
}

TEST_F(SmallEffects, RenderQueueAndTilingGoToTheRenderersOwnMaterial) {
    // One material serves both renderers, so a change written to it instead of to a renderer's own
    // material would show up on the other.
    auto shared = std::make_shared<Material>("Lit");
    Node& queued = node("Queued");
    auto& renderer = queued.addComponent<MeshRenderer>();
    renderer.setSharedMaterial(shared);
    queued.addComponent<SetRenderQue>().renderer = renderer;
    renderer.getComponent<SetRenderQue>()->awake();  // wired after creation, as a scene would
    EXPECT_EQ(renderer.material().renderQueue, SetRenderQue::kRenderQueue);
    // The shared material keeps its queue of 2000, which shows that the new value went to the
    // renderer's own material.
    EXPECT_EQ(shared->renderQueue, 2000);

    Node& tiled = node("Tiled");
    auto& tiledRenderer = tiled.addComponent<MeshRenderer>();
    tiledRenderer.setSharedMaterial(shared);
    // The leading colons are needed: inside a fixture the plain name Test means testing::Test, the
    // base class.
    tiled.addComponent<::Test>();
    engine.step();
    EXPECT_EQ(tiledRenderer.material().getFloat("tilingFactor"), 2.0f);
}

TEST_F(SmallEffects, ParticlesTakeTheirSpongesPaintAndWithoutASpongeTheSetUpErrorIsLogged) {
    Node& owner = sponge({0, 0, 0});
    // The colour is set on the sponge above the particle node, since the setter reads it from the
    // parent's DrawObject.
    owner.getComponent<DrawObject>()->drawColor = std::make_shared<Material>("Lit");
    owner.getComponent<DrawObject>()->drawColor->setColor(Color(0.2f, 0.4f, 0.6f));
    Node& tinted = owner.createChild("Bubbles");
    auto& particles = tinted.addComponent<ParticleSystem>();
    tinted.addComponent<TobreParticleColorSetter>();
    // This node has particles but no DrawObject above it, so its setter can only log the error.
    Node& orphan = node("Orphan");
    orphan.addComponent<ParticleSystem>();
    orphan.addComponent<TobreParticleColorSetter>();
    engine.step();
    EXPECT_EQ(particles.material().color(), Color(0.2f, 0.4f, 0.6f));
    EXPECT_TRUE(log.contains(
        "TobreParticleColorSetter on \"Orphan\": needs a particle effect and a DrawObject with a "
        "drawColor on its parent"));
}

TEST_F(SmallEffects, TheShowcaseWithoutSpongesOnTheRightOnlyPlacesItsDisplay) {
    Node& display = node("Display");
    // One sponge on the left and one exactly at x = 0, so neither counts as on the right.
    Node& left = sponge({-5.0f, 0.0f, 0.0f});
    Node& middle = sponge({0.0f, 0.0f, 0.0f});
    node("Showcase").addComponent<NyanCatScript>().displayNyanCat = display;
    engine.step();
    EXPECT_EQ(display.localScale(), Vec3(1.0f));  // two frame ends first
    engine.step();
    EXPECT_EQ(display.localScale(), Vec3(0.7f));
    EXPECT_EQ(display.localPosition(), Vec3(-30.0f, 0.33f, -0.52f));
    // Only the left sponge is hidden; the one at 0 stays visible and is not joined.
    EXPECT_FALSE(left.getComponent<DrawObject>()->mr->enabled());
    EXPECT_TRUE(middle.getComponent<DrawObject>()->mr->enabled());
    EXPECT_EQ(middle.getComponent<ConnectedBlob>(), nullptr);
    // The next test expects this line once sponges are joined, so its absence shows that the
    // joining was skipped.
    EXPECT_FALSE(log.contains("asa"));
}

TEST_F(SmallEffects, TheShowcaseJoinsTheSpongesOnTheRightIntoOneBlobOfCubes) {
    auto cube = MeshBuilder::box(Vec3(0.5f));
    // Both sponges have a positive x, and their different z shows that depth does not keep them
    // from being joined.
    Node& a = sponge({6.0f, 0.0f, 0.0f});
    Node& b = sponge({7.0f, 0.0f, -3.0f});
    auto& showcase = node("Showcase").addComponent<NyanCatScript>();
    showcase.cubeMesh = cube;
    // The showcase does its work after two frame ends, so a single step would be too early.
    engine.stepFrames(2);
    for (Node* joined : {&a, &b}) {
        auto* blob = joined->getComponent<ConnectedBlob>();
        ASSERT_NE(blob, nullptr);
        // Each sponge holds the full list, itself included, in the same order: a, then b.
        ASSERT_EQ(blob->connectedBlobs.size(), 2u);
        EXPECT_EQ(blob->connectedBlobs[0].get(), a.getComponent<DrawObjectController>());
        EXPECT_EQ(blob->connectedBlobs[1].get(), b.getComponent<DrawObjectController>());
        // The same mesh object is expected on both, in place of the unit box that the helper gave
        // each body.
        EXPECT_EQ(joined->getComponent<DrawObject>()->mr->mesh, cube);
    }
    EXPECT_TRUE(log.contains("asa"));
}

}  // namespace
