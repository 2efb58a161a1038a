// The visible paint of a tile (the splat blend and the pattern sweep) and the splash decals,
// played on the frame loop without a renderer.
#include <gtest/gtest.h>

#include "painting/path_block_material_manager.h"
#include "painting/path_block_splatter.h"
#include "platform/core/engine.h"
#include "platform/math/rotation.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "player/draw_object.h"
#include "player/draw_object_controller.h"
#include "registry/global_ref.h"

namespace {
// Makes a new material on each call, so the tests can compare pointers to tell one paint from
// another of the same colour.
std::shared_ptr<Material> plain(Color color) {
    auto material = std::make_shared<Material>("Lit");
    material->setColor(color);
    return material;
}

float floatOverride(const Renderer& renderer, const std::string& property) {
    for (const auto& [name, value] : renderer.overrides().floats)
        if (name == property) return value;
    // Records a failure without stopping the test, so the 0 returned here may lead to further
    // failures in the caller.
    ADD_FAILURE() << "no " << property;
    return 0.0f;
}

struct SurfaceEffects : testing::Test {
    SurfaceEffects() { engine.step(); }

    // A tile surface over a pattern layer, sharing `splats` with the other tiles.
    PathBlockMaterialManager& tile() {
        // Builds the tile by hand: the surface with its renderer on one node, and the pattern
        // layer on a child that can turn on its own. The scene owns them, so the returned
        // reference is good for as long as the tile exists.
        Node& node = engine.activeScene().createNode("PathBlock");
        auto& surface = node.addComponent<PathBlockMaterialManager>();
        auto& mr = node.addComponent<MeshRenderer>();
        mr.mesh = MeshBuilder::box(Vec3(1.0f));
        // White is the old colour from which the first paint has to spread.
        mr.setSharedMaterial(plain(Color::white()));
        Node& layer = node.createChild("PatternTile");
        auto& pattern = layer.addComponent<MeshRenderer>();
        // Each tile gets its own hidden material, so revealing one pattern leaves the other tiles
        // alone.
        auto hidden = std::make_shared<Material>("Unlit");
        hidden->setFloat("_percentCovered", PathBlockMaterialManager::kPatternHidden);
        pattern.setSharedMaterial(hidden);
        surface.mr = mr;
        surface.patternMaterialMR = pattern;
        surface.splatMaterial = splat;
        // The same variants object goes to each tile, which lets tiles with equal paint find the
        // same copy of the splat material.
        surface.splatVariants = splats;
        return surface;
    }

    Engine engine;
    std::shared_ptr<Material> splat = std::make_shared<Material>("Unlit", "Splat");
    // Has to stay below splat, because members are initialised in the order of their declaration
    // and this one is built from it.
    std::shared_ptr<MaterialVariants> splats = std::make_shared<MaterialVariants>(splat);
    const Color red = Color(1, 0, 0);
    const Color blue = Color(0, 0, 1);
};
}  // namespace

TEST_F(SurfaceEffects, TheSplatSpreadsFromTheOldColourAndLeavesThePlainMaterial) {
    PathBlockMaterialManager& first = tile();
    PathBlockMaterialManager& second = tile();
    auto paint = plain(red);
    first.switchToSplatMaterial(paint);
    second.switchToSplatMaterial(paint);
    // Both tiles blend with one shared copy of the splat material that targets red.
    EXPECT_EQ(first.mr->sharedMaterial(), second.mr->sharedMaterial());
    // Two tiles asked for red, yet one variant was made.
    EXPECT_EQ(splats->size(), 1u);
    EXPECT_EQ(first.mr->sharedMaterial()->getColor("_TargetColor"), red);
    // What differs between tiles, such as the progress and the rotation, sits in the renderer's
    // overrides, so the shared material can serve both at once.
    EXPECT_EQ(first.shownColor(), Color::white());
    EXPECT_EQ(floatOverride(*first.mr, "_Power"), -0.5f);
    // The test relies on the range alone and not on a particular value.
    const float rotation = floatOverride(*first.mr, "Rotation");
    EXPECT_GE(rotation, 0.0f);
    EXPECT_LE(rotation, 3.0f);

    engine.stepFrames(10);  // a third of the way at speed 3
    EXPECT_GT(floatOverride(*first.mr, "_Power"), 0.0f);
    EXPECT_LT(floatOverride(*first.mr, "_Power"), 1.0f);
    // Together 25 frames, about 0.42 s, which is past the end of the blend.
    engine.stepFrames(15);
    // The renderer ends with the very paint passed in, not a copy, and without overrides that
    // could still cover its colour.
    EXPECT_EQ(first.mr->sharedMaterial(), paint.get());
    EXPECT_TRUE(first.mr->overrides().empty());
    EXPECT_EQ(first.shownColor(), red);
}

TEST_F(SurfaceEffects, ASecondPaintWithinAThirdOfASecondEndsWithTheLaterMaterial) {
    PathBlockMaterialManager& surface = tile();
    auto redPaint = plain(red);
    auto bluePaint = plain(blue);
    surface.switchToSplatMaterial(redPaint);
    // Eight frames are about 0.13 s, so the red blend is still under way when blue arrives.
    engine.stepFrames(8);
    surface.switchToSplatMaterial(bluePaint);
    EXPECT_EQ(surface.shownColor(), Color::white());  // from what the surface shows
    EXPECT_EQ(surface.mr->sharedMaterial()->getColor("_TargetColor"), blue);
    // A full second outlasts both blends, so a red routine that was still running would have put
    // its own material back by now.
    for (int frame = 0; frame < 60; ++frame) engine.step();
    EXPECT_EQ(surface.mr->sharedMaterial(), bluePaint.get());
    EXPECT_TRUE(surface.mr->overrides().empty());
}

TEST_F(SurfaceEffects, ARevealFromHiddenTakesAboutAFifthOfASecondAlongTheSlide) {
    const struct {
        MOVE_DIRECTION dir;
        // The turn about the y axis, in degrees, that points the sweep along the slide.
        float angle;
    } cases[] = {{MOVE_DIRECTION::UP, 270.0f},
                 {MOVE_DIRECTION::DOWN, 90.0f},
                 {MOVE_DIRECTION::LEFT, 180.0f},
                 {MOVE_DIRECTION::RIGHT, 0.0f}};
    for (const auto& c : cases) {
        // A new tile for each direction, so that each sweep begins hidden and with an unturned
        // layer.
        PathBlockMaterialManager& surface = tile();
        // The layer is turned before the routine first waits, so the rotation can be checked
        // before any frame has run.
        RoutineHandle reveal = surface.startRoutine(surface.graduallyRevealPatternImage(c.dir));
        const Quat expected = math::fromEuler({0.0f, c.angle, 0.0f});
        // A quaternion and its negative are the same rotation: 270 and -90 degrees give a dot
        // product of -1, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(surface.patternMaterialMR->node().localRotation(), expected)),
                    1.0f, 1e-5f);
        int frames = 0;
        // The cap of 100 frames turns a sweep that never ends into a failed check instead of a
        // hanging test.
        while (reveal.running() && frames < 100) {
            engine.step();
            ++frames;
        }
        // 10 units at 50 a second: 12 frames of 1/60 s and one to write the goal.
        EXPECT_NEAR(frames / 60.0, 0.2, 2.0 / 60.0);
        // Exact equality holds because the goal itself is written at the end, rather than whatever
        // the steps add up to.
        EXPECT_EQ(surface.percentCovered(), PathBlockMaterialManager::kPatternShown);
    }
}

TEST_F(SurfaceEffects, AHideWritesHiddenAtOnceAndATileWithoutLayerSkips) {
    PathBlockMaterialManager& surface = tile();
    surface.startRoutine(surface.graduallyRevealPatternImage(MOVE_DIRECTION::RIGHT));
    // Twenty frames are 0.33 s, more than the 0.2 s a reveal takes.
    engine.stepFrames(20);
    ASSERT_EQ(surface.percentCovered(), PathBlockMaterialManager::kPatternShown);
    // Unlike the reveal, the hide has no wait: it is finished when startRoutine returns, which is
    // why no frame is stepped before the checks.
    RoutineHandle hide =
        surface.startRoutine(surface.graduallyHidePatternImage(MOVE_DIRECTION::UP));
    EXPECT_EQ(surface.percentCovered(), PathBlockMaterialManager::kPatternHidden);
    EXPECT_FALSE(hide.running());

    // Without the layer the routine must end at once and leave the missing renderer untouched.
    surface.patternMaterialMR.reset();
    EXPECT_FALSE(
        surface.startRoutine(surface.graduallyRevealPatternImage(MOVE_DIRECTION::UP)).running());
}

TEST_F(SurfaceEffects, TilesShowingOnePictureShareOneMaterial) {
    PathBlockMaterialManager& a = tile();
    PathBlockMaterialManager& b = tile();
    // Both tiles need the same variants object, since sharing happens through it; they start out
    // with separate hidden materials from tile().
    a.patternVariants = b.patternVariants = std::make_shared<MaterialVariants>(
        std::make_shared<Material>(*a.patternMaterialMR->sharedMaterial()));
    auto star = std::make_shared<Texture>(2, 2, "star");
    auto moon = std::make_shared<Texture>(2, 2, "moon");
    a.setPatternImage(*a.patternMaterialMR, star);
    b.setPatternImage(*b.patternMaterialMR, star);
    EXPECT_EQ(a.patternMaterialMR->sharedMaterial(), b.patternMaterialMR->sharedMaterial());
    EXPECT_EQ(a.patternMaterialMR->sharedMaterial()->getTexture("_image"), star);
    // A different picture moves this tile to another variant instead of changing the material that
    // the first tile also uses.
    b.setPatternImage(*b.patternMaterialMR, moon);
    EXPECT_NE(a.patternMaterialMR->sharedMaterial(), b.patternMaterialMR->sharedMaterial());
    EXPECT_EQ(b.patternMaterialMR->sharedMaterial()->getTexture("_image"), moon);
}

namespace {
struct Splashes : testing::Test {
    Splashes() {
        // The event is global and may be left from an earlier test, so it is made only when
        // absent. It has to exist before the step below, in which the splatter subscribes.
        if (!GlobalRef::onFirstSwipe) GlobalRef::onFirstSwipe = std::make_unique<Event>();
        Node& root = splatterNode.createChild("Decals");
        small = &addDecal(root, "Small");
        big = &addDecal(root, "Big");
        // One material per size leaves no choice between several, so the outcome does not vary
        // from run to run.
        splatter.splatterMatsSmall = {std::make_shared<Material>("Unlit")};
        splatter.splatterMatsBig = {std::make_shared<Material>("Unlit")};
        splatter._meshRendererSmall = *small;
        splatter._meshRendererBig = *big;
        sponge.tag = "DrawObj";
        controller = &sponge.addComponent<DrawObjectController>();
        auto& drawObject = sponge.addComponent<DrawObject>();
        drawObject.drawColor = std::make_shared<Material>("Lit");
        drawObject.drawColor->setColor(Color(0.2f, 0.4f, 0.6f));
        engine.step();  // the splatter starts and listens for the first swipe
    }

    MeshRenderer& addDecal(Node& root, const char* name) {
        auto& decal = root.createChild(name).addComponent<MeshRenderer>();
        // Decals start switched off, so an enabled one shows that a contact switched it on.
        decal.setEnabled(false);
        return decal;
    }
    // Calls the handler directly with the sponge's collider, so the contact does not depend on the
    // physics or on positions.
    void enter() { splatter.onTriggerEnter(body); }
    Node& decalRoot() { return *splatterNode.child(0); }
    // Needs a contact first, because the colour override has no value until one is set.
    float alpha(const MeshRenderer& decal) { return decal.overrides().color.value().a; }

    // The order of these members matters: the nodes come from the engine's scene and the
    // components from the nodes, and all of them are set before the constructor's body runs.
    Engine engine;
    Node& splatterNode = engine.activeScene().createNode("Splatter");
    PathBlockSplatter& splatter = splatterNode.addComponent<PathBlockSplatter>();
    Node& sponge = engine.activeScene().createNode("DrawObject");
    BoxCollider& body = sponge.addComponent<BoxCollider>();
    DrawObjectController* controller = nullptr;
    MeshRenderer* small = nullptr;
    MeshRenderer* big = nullptr;
};
}  // namespace

TEST_F(Splashes, InertUntilTheFirstSwipe) {
    // This contact comes before the swipe and must leave both decals off.
    enter();
    EXPECT_FALSE(small->enabled());
    EXPECT_FALSE(big->enabled());
    GlobalRef::onFirstSwipe->invoke();
    EXPECT_TRUE(splatter.active);
    enter();
    EXPECT_TRUE(small->enabled());
    sponge.tag = "Untagged";
    splatter.onSwipeEnableSplatters();  // a second call changes nothing
    EXPECT_TRUE(splatter.active);
}

TEST_F(Splashes, BigOnlyHeadOnAtTheFaceOfTheDecal) {
    splatter.onSwipeEnableSplatters();
    using D = PathBlockSplatter::Direction;
    // Big needs a slide straight against the way the decal faces, such as right against Left. The
    // same way, a right angle or no facing gives the small one.
    const struct {
        MOVE_DIRECTION moveDir;
        D facing;
        bool big;
    } cases[] = {{MOVE_DIRECTION::RIGHT, D::Left, true}, {MOVE_DIRECTION::LEFT, D::Left, false},
                 {MOVE_DIRECTION::LEFT, D::Right, true}, {MOVE_DIRECTION::UP, D::Down, true},
                 {MOVE_DIRECTION::DOWN, D::Up, true},    {MOVE_DIRECTION::DOWN, D::Down, false},
                 {MOVE_DIRECTION::UP, D::None, false},   {MOVE_DIRECTION::RIGHT, D::Up, false}};
    for (const auto& c : cases) {
        // The facing and the slide's direction are read at the contact, so they are set just
        // before it.
        splatter._direction = c.facing;
        controller->currentMoveDir = c.moveDir;
        enter();
        EXPECT_EQ(big->enabled(), c.big) << static_cast<int>(c.moveDir);
        // No frame runs between the cases, so a contact must itself switch off the decal left on
        // by the one before.
        EXPECT_EQ(small->enabled(), !c.big) << static_cast<int>(c.moveDir);
        EXPECT_EQ(splatter._selectedMR.get(), c.big ? big : small);
    }
}

TEST_F(Splashes, GrowsInAnEighthOfASecondAndFadesAfterHalfASecond) {
    splatter.onSwipeEnableSplatters();
    enter();
    const Color shown = small->overrides().color.value();
    EXPECT_NEAR(shown.r, 0.2f, 1e-6f);  // the sponge's paint
    // The contact sets the scale to zero at once, so the decal never flashes at full size before
    // it grows.
    EXPECT_EQ(decalRoot().localScale(), Vec3(0.0f));
    engine.stepFrames(9);  // 8 a second: past 1 after 8 frames of 1/60 s
    // Nine frames at 8 a second come to 1.2, so a scale of exactly 1 shows that the growth is
    // clamped.
    EXPECT_EQ(decalRoot().localScale(), Vec3(1.0f));
    EXPECT_FLOAT_EQ(alpha(*small), 0.9f);
    // Now 24 frames, or 0.4 s, after the contact: fully grown and not yet fading.
    engine.stepFrames(15);  // the fade starts 0.5 s after the contact
    EXPECT_FLOAT_EQ(alpha(*small), 0.9f);
    // At 69 frames, 1.15 s, the fade has had about 0.65 s to bring both the alpha and the size
    // close to zero.
    engine.stepFrames(45);
    EXPECT_LT(alpha(*small), 0.05f);
    EXPECT_LT(decalRoot().localScale().x, 0.05f);
}
