// The sponge's look while it slides, played in the game scene: it faces each destination at
// once and leans back by 30 degrees until it stops, its tail switches parameter sets, the wall
// hit sounds once per slide, and its dressing copes with missing parts.
#include "audio/sound_controller.h"
#include "painting/interaction_area.h"
#include "painting/roll_deformer.h"
#include "painting/roll_object.h"
#include "platform/audio/audio_source.h"
#include "platform/math/angles.h"
#include "platform/math/rotation.h"
#include "platform/render/deformable.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/tail_animator.h"
#include "player/draw_object_tail_controller.h"
#include "player/player_animator_controller.h"
#include "scenes/main_final_fixture.h"

namespace {
// Rows 1 to 3 and columns 1 to 5 of tiles inside a border; a sponge on (2, 1).
const std::string kRoom = levelDocument(
    R"([[1,1,1,1,1,1,1],[1,101,101,101,101,101,1],[1,101,101,101,101,101,1],[1,101,101,101,101,101,1],[1,1,1,1,1,1,1]])",
    R"([{"xInd":2,"yInd":1,"colorCode":101}])");

// Reads the pose from the sponge's mesh node, which turns and leans, and counts sounds by watching
// the controller's pool of audio sources from frame to frame.
struct Presentation : MainFinalFixture {
    Node& body() { return *sponge(0).objectMesh; }
    // The angle about the node's own x axis in degrees. A lean of -30 can come back as 330, so the
    // tests compare it through deltaAngle, which wraps the difference, instead of subtracting.
    float tilt() { return math::eulerAngles(body().localRotation()).x; }
    Vec3 facing() { return body().forward(); }

    // How many times a HitWall started playing while `frames` frames ran.
    int hitWallsOver(int frames) {
        // Counts the changes from not playing to playing in each pool slot, so a clip that lasts
        // 20 frames adds one and not 20. It steps the engine itself; a caller must not step those
        // frames too.
        SoundController& sounds = *GlobalRef::soundController;
        std::shared_ptr<const AudioClip> hitWall;
        for (const SoundEffect& effect : sounds.soundEffects)
            if (effect.soundType == SoundType::HitWall) hitWall = effect.clip;
        int starts = 0;
        // All slots begin as silent, so a HitWall already playing when the count begins is counted
        // as a start on the first frame.
        std::vector<bool> was(SoundController::PoolSize, false);
        for (int frame = 0; frame < frames; ++frame) {
            engine.step();
            for (int k = 0; k < SoundController::PoolSize; ++k) {
                const AudioSource* source = sounds.effectSource(k);
                // The clip is compared as well as the playing state, because a slot may be playing
                // some other effect; an empty slot counts as silent.
                const bool now = source && source->clip == hitWall && source->isPlaying();
                if (now && !was[static_cast<size_t>(k)]) ++starts;
                was[static_cast<size_t>(k)] = now;
            }
        }
        return starts;
    }
};

TEST_F(Presentation, TwoSlidesInARowLeanBackAtEachStartAndStandUpAtEachEnd) {
    play(kRoom);
    EXPECT_NEAR(math::deltaAngle(tilt(), 0.0f), 0.0f, 0.1f);
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    EXPECT_NEAR(math::deltaAngle(tilt(), -30.0f), 0.0f, 0.1f);  // reads as 330
    // The lean tips the forward vector out of the board's plane, so its share along the direction
    // of travel is cos 30, about 0.866. Upright, the same product is 1.
    EXPECT_NEAR(glm::dot(facing(), Vec3(1, 0, 0)), std::cos(glm::radians(30.0f)), 1e-4f);
    ASSERT_TRUE(sponge(0).moving);
    engine.step();
    EXPECT_NEAR(math::deltaAngle(tilt(), -30.0f), 0.0f, 0.1f);
    while (sponge(0).moving) engine.step();
    // The loop ends on the frame in which moving turns false; the upright pose is checked one
    // frame later.
    engine.step();
    EXPECT_NEAR(math::deltaAngle(tilt(), 0.0f), 0.0f, 0.1f);
    EXPECT_NEAR(glm::dot(facing(), Vec3(1, 0, 0)), 1.0f, 1e-4f);

    // The second slide starts from an upright sponge facing +x, so it shows that the turn to +z
    // and the lean are both set again, before any frame has run.
    sponge(0).setMoveDestination(MOVE_DIRECTION::UP, true);
    EXPECT_NEAR(math::deltaAngle(tilt(), -30.0f), 0.0f, 0.1f);
    EXPECT_NEAR(glm::dot(facing(), Vec3(0, 0, 1)), std::cos(glm::radians(30.0f)), 1e-4f);
    while (sponge(0).moving) engine.step();
    engine.step();
    EXPECT_NEAR(math::deltaAngle(tilt(), 0.0f), 0.0f, 0.1f);
    EXPECT_NEAR(glm::dot(facing(), Vec3(0, 0, 1)), 1.0f, 1e-4f);
}

TEST_F(Presentation, TheWallHitSoundsOnceASlideAndNotForARefusedOne) {
    play(kRoom);
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    EXPECT_EQ(hitWallsOver(60), 1);
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);  // against the border
    EXPECT_FALSE(sponge(0).moving);
    // A HitWall still sounding from the first slide would be counted here as well, so 0 also means
    // that it has ended by now.
    EXPECT_EQ(hitWallsOver(30), 0);
    sponge(0).setMoveDestination(MOVE_DIRECTION::LEFT, true);
    EXPECT_EQ(hitWallsOver(60), 1);
}

TEST_F(Presentation, TheTailTakesTheMovingSetWhileSlidingAndTheStaticSetAtRest) {
    play(kRoom);
    auto& tailControl = *sponge(0).getComponent<DrawObjectTailController>();
    TailAnimator& tail = *tailControl.tailAnimator;
    EXPECT_FALSE(tailControl.tailAnimator_isMoving);
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    // The parameter set is checked after a frame has run, since the tail is not expected to change
    // within setMoveDestination itself.
    engine.step();
    EXPECT_TRUE(tailControl.tailAnimator_isMoving);
    EXPECT_EQ(tail.amount, tailControl.tail_Amount_moving);
    EXPECT_EQ(tail.slithery, tailControl.tail_Slithery_moving);
    EXPECT_EQ(tail.angleLimit, tailControl.tail_AngleLimit_moving);
    // A marker value: if the moving set were written on each frame, the next step would overwrite
    // the 1.
    tail.amount = 1.0f;  // written only when the state changes
    engine.step();
    EXPECT_EQ(tail.amount, 1.0f);
    while (sponge(0).moving) engine.step();
    engine.step();
    EXPECT_FALSE(tailControl.tailAnimator_isMoving);
    EXPECT_EQ(tail.amount, tailControl.tail_Amount_static);
    EXPECT_EQ(tail.angleLimit, tailControl.tail_AngleLimit_static);
}

TEST_F(Presentation, TheStripShowsThePaintThePathHadWhenTheSlideStarted) {
    // Two sponges: the second paints the middle of row 2 before the first crosses it.
    play(levelDocument(
        R"([[1,1,1,1,1,1,1],[1,101,101,101,101,101,1],[1,101,101,101,101,101,1],[1,101,101,101,101,101,1],[1,1,1,1,1,1,1]])",
        R"([{"xInd":2,"yInd":1,"colorCode":101},{"xInd":1,"yInd":3,"colorCode":102}])",
        R"([{"drawCol":"PINK","colorCode":101},{"drawCol":"TEAL","colorCode":102}])"));
    // Down and back up, so that sponge 1 paints (2, 3) twice and ends on (1, 3) again, leaving row
    // 2 free for the first sponge to cross.
    sponge(1).setMoveDestination(MOVE_DIRECTION::DOWN, true);
    ASSERT_TRUE(settle());
    sponge(1).setMoveDestination(MOVE_DIRECTION::UP, true);
    ASSERT_TRUE(settle());
    engine.stepSeconds(0.5);  // the splats have covered the tiles
    // Read before the slide starts, so that it is the index of the strip this slide takes; the
    // check on currentRollObject confirms the match.
    const int strip = GlobalRef::rollObjectInd;
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    // Copies, not references: the globals are overwritten further down, and the strip must still
    // match the values they had at the start of the slide.
    const std::vector<float> limits = GlobalRef::currentRollLimits;
    const std::vector<Color> colors = GlobalRef::currentRollColors;
    ASSERT_GE(limits.size(), 2u) << "the painted cell starts a stretch of its own";
    auto* roller = sponge(0).getComponent<InteractionArea>();
    RollObject& used = *roller->rollObjects[static_cast<size_t>(strip)]->getComponent<RollObject>();
    EXPECT_EQ(roller->currentRollObject.get(), &used);
    engine.step();
    GlobalRef::currentRollLimits = {-0.5f};  // a later slide's stripes leave this strip alone
    GlobalRef::currentRollColors = {Color::black()};
    engine.step();
    Node& lengthNode = *used.rollerTransformAdjustChild;
    const Mesh& shown = *lengthNode.getComponent<MeshRenderer>()->mesh;
    const Mesh& flat = *lengthNode.getComponent<Deformable>()->original();
    // The expected colours are worked out from the undeformed mesh, because the stripe limits
    // apply to positions along the flat strip and the shown mesh may already be rolled up.
    EXPECT_EQ(shown.colors(), RollDeformer::stripeColors(flat.vertices(), limits, colors));
}

TEST_F(Presentation, ASpongeWithoutStampOrScraperIsDressedAllTheSame) {
    play(kRoom);
    DrawObject& dressing = *sponge(0).drawObjScript;
    dressing.patternHatMR.reset();
    dressing.scraperMR.reset();
    // Pure red and pure blue, so that a light and a dark colour swapped by init would show.
    dressing.trailColorLight = Color(1, 0, 0);
    dressing.trailColorDark = Color(0, 0, 1);
    dressing.init();
    EXPECT_EQ(dressing.mr->sharedMaterial(), dressing.drawColor.get());
    // Here a and b are the two colours of the start colour range, not the alpha and blue channels:
    // the light colour goes to a of the splash, the dark one to b of the trail.
    EXPECT_EQ(dressing.splashParticles->startColor.a, Color(1, 0, 0));
    EXPECT_EQ(dressing.trailParticles->startColor.b, Color(0, 0, 1));
}

}  // namespace
