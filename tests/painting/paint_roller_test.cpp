// The paint roller: the spiral's numbers, the strip staying flat beyond the split, the stripes
// and the colour table, the same bending on any number of workers, and the strips in turn.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/main_final/art_sponge.h"
#include "painting/interaction_area.h"
#include "painting/roll_deformer.h"
#include "painting/roll_object.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/deformable.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/render_service.h"
#include "registry/global_ref.h"

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The expected values follow from two inputs. The split angle is 10 + 20 * rolled, the radius is
// -0.002 times that angle, and the centre is rolled - length / 2. With 1 of 5 rolled that gives
// 30, -0.06 and -1.5. The radius is negative throughout, so code that needs a size has to negate
// it.
struct SpiralCase {
    float rolled, length;
    float splitAngle, lowestAngle, radius, spiralCentre;
};

TEST(RollSpiral, SplitAngleLowestPointAndRadiusWithTheDefaults) {
    const SpiralCase cases[] = {
        {0.0f, 0.0f, 10.0f, -2.56637f, -0.02f, 0.0f}, {0.0f, 4.0f, 10.0f, -2.56637f, -0.02f, -2.0f},
        {0.5f, 4.0f, 20.0f, 1.15044f, -0.04f, -1.5f}, {1.0f, 5.0f, 30.0f, -1.41593f, -0.06f, -1.5f},
        {3.0f, 6.0f, 70.0f, 0.88496f, -0.14f, 0.0f},
    };
    for (const SpiralCase& c : cases) {
        RollDeformer deformer;
        deformer.RolledLenght = c.rolled;
        deformer.MaxPosZ = c.length;
        const TransformJob job = deformer.prepareJob();
        SCOPED_TRACE(testing::Message() << "L " << c.rolled << ", M " << c.length);
        // The lowest angle is the split angle brought to within half a turn of zero: 20 less three
        // turns (18.84956) is 1.15044, and 30 less five turns is -1.41593.
        EXPECT_NEAR(job._AngleToLowestPosition, c.lowestAngle, 1e-3f);
        EXPECT_NEAR(deformer.radius, c.radius, 1e-5f);
        EXPECT_FLOAT_EQ(job._RadiusAtMax, deformer.radius);
        EXPECT_NEAR(job._PositionOfSpiralCenter, c.spiralCentre, 1e-6f);
        // What is left to roll, so it shrinks to zero as the rolled length reaches the strip's
        // length.
        EXPECT_FLOAT_EQ(job._LenghtToSplit, c.length - c.rolled);
        // The lowest point is the split angle less whole turns.
        const float turns = (c.splitAngle - job._AngleToLowestPosition) / kTwoPi;
        // A whole number of turns leaves the point at the same place on the circle; for the first
        // case 10 + 2.56637 is 12.56637, two turns.
        EXPECT_NEAR(turns, std::round(turns), 1e-4f);
    }
}

// A strip 4 long with 1.5 of it rolled, one vertex per case.
TransformJob rolledStrip(std::vector<Vec3>& vertices, std::vector<Color>& colors) {
    RollDeformer deformer;
    deformer.MaxPosZ = 4.0f;
    deformer.RolledLenght = 1.5f;
    TransformJob job = deformer.prepareJob();
    colors.assign(vertices.size(), Color::clear());
    // The job keeps raw pointers into the caller's vectors, so neither may be resized or destroyed
    // before the last execute call.
    job.vertices = vertices.data();
    job.colors = colors.data();
    return job;
}

TEST(RollSpiral, TheSplitAndTheFlatPartKeepTheirPlaceAndTheRolledPartLiftsBehindIt) {
    // At the split (z = 1.5 - 2), beyond it, at the start edge and midway in the rolled part.
    std::vector<Vec3> vertices = {
        {0.3f, 0.0f, -0.5f}, {0.3f, 0.0f, 1.2f}, {0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, -1.25f}};
    // The job writes into the vertices in place, so the flat positions must be copied before it
    // runs.
    const std::vector<Vec3> flat = vertices;
    std::vector<Color> colors;
    const TransformJob job = rolledStrip(vertices, colors);
    // Each call bends the one vertex at that index, so the job can be tested here without an
    // engine or workers.
    for (int i = 0; i < 4; ++i) job.execute(i);
    EXPECT_NEAR(vertices[0].y, 0.0f, 1e-5f);
    EXPECT_NEAR(vertices[0].z, -0.5f, 1e-5f);
    EXPECT_EQ(vertices[1], flat[1]);
    for (int i : {2, 3}) {
        EXPECT_GT(vertices[i].y, 0.0f) << i;  // wound up into the coil
        // The radius for 1.5 rolled is -0.002 * (10 + 30) = -0.08, so nothing in the coil may rise
        // above its diameter of 0.16.
        EXPECT_LE(vertices[i].y, 2.0f * -job._RadiusAtMax + 1e-5f) << i;
        // The centre is at 1.5 - 2 = -0.5, and a wound vertex stays within one diameter of it,
        // here between -0.66 and -0.34.
        EXPECT_NEAR(vertices[i].z, job._PositionOfSpiralCenter, 2.0f * -job._RadiusAtMax) << i;
        EXPECT_EQ(vertices[i].x, flat[i].x) << i;
    }
    // The colours went in clear, so white shows that the job wrote one for flat and rolled
    // vertices alike.
    for (const Color& color : colors) EXPECT_EQ(color, Color::white());
}

TEST(RollStripes, OneColourFromTheFirstLimitOnTheEdgeItselfStaysRed) {
    const std::vector<Vec3> vertices = {{0, 0, -0.5f}, {0, 0, -0.49f}, {0, 0, 0.5f}};
    const Color pink(0.95f, 0.5f, 0.7f);
    // A limit takes effect strictly beyond its z: the vertex at -0.5 keeps the red that comes
    // before the first limit, while -0.49 is already pink.
    const auto colors = RollDeformer::stripeColors(vertices, {-0.5f}, {pink});
    EXPECT_EQ(colors, (std::vector<Color>{Color(1, 0, 0), pink, pink}));
}

TEST(RollStripes, EachStretchShowsItsOwnColourAndALimitKeepsTheEarlierOne) {
    const Color a(0.1f, 0.2f, 0.3f), b(0.4f, 0.5f, 0.6f), c(0.6f, 0.3f, 0.9f);
    const std::vector<Vec3> vertices = {{0, 0, -0.4f}, {0, 0, -0.1f}, {0, 0, 0.0f},
                                        {0, 0, 0.1f},  {0, 0, 0.2f},  {0, 0, 0.45f}};
    // The vertices at -0.1 and 0.2 lie exactly on limits and so keep a and b; 0.45 is past the
    // last limit, and c runs on to the end.
    const auto colors = RollDeformer::stripeColors(vertices, {-0.5f, -0.1f, 0.2f}, {a, b, c});
    EXPECT_EQ(colors, (std::vector<Color>{a, a, b, b, b, c}));
}

TEST(RollStripes, NoLimitsLeaveNothingToShow) {
    // With empty lists the vertex comes back clear, not in the red used ahead of a first limit.
    const auto colors = RollDeformer::stripeColors({{0, 0, 0}}, {}, {});
    EXPECT_EQ(colors, std::vector<Color>{Color::clear()});
}

TEST(RollColourTable, SixPaintsHaveTheirOwnStripColourAndTheRestStayAsTheyCame) {
    struct Row {
        Color in, out;
    };
    // The first two rows differ in red alone, 0.26 against 0.27, and that decides between black
    // and an unchanged colour. The last row pairs a red near the first row's with the 0.82 green
    // of the yellow row, so it depends on the order of the table.
    const Row rows[] = {
        {{0.26f, 0.5f, 0.5f}, {0, 0, 0}},
        {{0.27f, 0.5f, 0.5f}, {0.27f, 0.5f, 0.5f}},
        {{0.5f, 0.82f, 0.1f}, {1, 0.75f, 0}},
        {{0.5f, 0.595f, 0.1f}, {0.9f, 0.3f, 0}},
        {{0.188f, 0.3f, 0.3f}, {0, 0.1f, 1}},
        {{0.906f, 0.3f, 0.3f}, {0.9f, 0.02f, 0.05f}},
        {{0.7f, 0.3f, 0.3f}, {0.5f, 0, 1}},
        {{0.255f, 0.82f, 0.3f}, {0, 0, 0}},  // the first matching row wins
    };
    for (const Row& row : rows) EXPECT_EQ(RollDeformer::changeCol(row.in), row.out);
}

// A strip of `cells` laid over 6 units with 2.5 rolled, bent by the frame on `workers` workers.
std::vector<Vec3> bentStrip(int workers, int cells) {
    Engine engine{EngineOptions{.workerThreads = workers}};
    engine.addService<RenderService>(std::make_unique<NullRenderBackend>(64, 64));
    Node& node = engine.activeScene().createNode("Strip");
    // The mesh is 1 long and the node stretches it to 6, so the deformer works in world lengths
    // while the vertices stay in the node's own space.
    node.setLocalScale({1.0f, 1.0f, 6.0f});
    auto mesh = MeshBuilder::strip(0.9f, 1.0f, cells);
    // Moves the strip back by half its length so that it is centred on the node, matching the
    // spiral centre's formula of rolled - length / 2.
    for (Vec3& vertex : mesh->verticesForWriting()) vertex.z -= 0.5f;
    auto& renderer = node.addComponent<MeshRenderer>();
    renderer.mesh = mesh;
    auto& deformable = node.addComponent<Deformable>();
    auto& deformer = node.createChild("RollDeformer").addComponent<RollDeformer>();
    deformable.deformers.push_back(deformer);
    // Must equal the node's z scale, as both state the strip's length; the split then falls at 2.5
    // - 3 = -0.5.
    deformer.MaxPosZ = 6.0f;
    deformer.RolledLenght = 2.5f;
    engine.stepFrames(3);
    // Returned by value, because the engine and its scene are gone when this function ends.
    return renderer.mesh->vertices();
}

// The roller's own strip is one batch; five times as long is five batches bent at once.
TEST(RollDeformation, NoWorkerOneAndEightBendTheStripAlike) {
    // A strip has two vertices per row and one row more than cells, which makes 4000 and 20000
    // vertices.
    for (const int cells : {1999, 9999}) {
        SCOPED_TRACE(testing::Message() << cells << " cells");
        const std::vector<Vec3> single = bentStrip(1, cells);
        const std::vector<Vec3> eight = bentStrip(8, cells);
        ASSERT_EQ(single.size(), static_cast<size_t>(2 * (cells + 1)));
        // Compared exactly, without a tolerance: how the vertices are shared out among workers
        // must not change a single one.
        EXPECT_EQ(single, eight);
        EXPECT_EQ(single, bentStrip(0, cells)) << "bent on the frame's thread";
        // The strip's node stretches it 6 times: the coil is round in the world all the same.
        float highest = 0.0f;
        for (const Vec3& vertex : single) highest = std::max(highest, vertex.y);
        // The top of the coil is one diameter up: 2 * 0.002 * 60 = 0.24.
        EXPECT_NEAR(highest, 2.0f * 0.002f * (10.0f + 20.0f * 2.5f), 0.01f);
    }
}

// Two strips and one sponge on a frame loop without a renderer.
struct StripsInTurn : testing::Test {
    StripsInTurn() {
        // The index is global and outlives a test, so it is reset here; otherwise the first strip
        // used would depend on the tests run before.
        GlobalRef::rollObjectInd = 0;
        GlobalRef::currentRollLimits = {-0.5f};
        GlobalRef::currentRollColors = {Color(0.3f, 0.6f, 0.9f)};
        Scene& scene = engine.activeScene();
        strips = addRollStrips(scene.createNode("RollObjects"), 2);
        Node& sponge = scene.createNode("Sponge");
        area = &sponge.addComponent<InteractionArea>();
        area->rollObjects = strips;
        // One frame lets the new components start before a test begins a slide.
        engine.step();
    }
    RollObject* slide(Vec3 from, Vec3 to, MOVE_DIRECTION dir) {
        area->node().setPosition(from);
        // The routine runs up to its first wait inside startRoutine, so the strip is already
        // chosen and laid when the next line reads it.
        area->startRoutine(area->setRollObject(from, to, Color::white(), dir));
        return area->currentRollObject.get();
    }

    // Declared first and therefore destroyed last, since the refs and the pointer below refer to
    // objects in its scene.
    Engine engine;
    std::vector<Ref<Node>> strips;
    InteractionArea* area = nullptr;
};

TEST_F(StripsInTurn, ThreeSlidesWithTwoStripsUseStripZeroOneZero) {
    RollObject* zero = strips[0]->getComponent<RollObject>();
    RollObject* one = strips[1]->getComponent<RollObject>();
    EXPECT_EQ(slide({0, 0, 0}, {0, 0, 4.5f}, MOVE_DIRECTION::UP), zero);
    EXPECT_EQ(slide({0, 0, 4}, {3.5f, 0, 4}, MOVE_DIRECTION::RIGHT), one);
    // No frame has passed since the first slide, so strip zero is taken again although its earlier
    // roll never finished.
    EXPECT_EQ(slide({3, 0, 4}, {3, 0, 0.5f}, MOVE_DIRECTION::DOWN), zero);
    // The index names the strip for the next slide: three slides over two strips wrap round to 1.
    EXPECT_EQ(GlobalRef::rollObjectInd, 1);
}

TEST_F(StripsInTurn, TheStripLiesCentredOverThePathAtTheRollersHeightAndAsLong) {
    RollObject* strip = slide({1, 0, 0}, {1, 0, -4.5f}, MOVE_DIRECTION::DOWN);
    ASSERT_NE(strip, nullptr);
    const Vec3 centre = strip->rollPlane->position();
    EXPECT_NEAR(centre.x, 1.0f, 1e-5f);
    EXPECT_NEAR(centre.y, InteractionArea::kStripHeight, 1e-5f);
    EXPECT_NEAR(centre.z, -2.25f, 1e-5f);
    // The stretch of the strip and the length given to the deformer must agree, or the bend would
    // not fit the strip.
    EXPECT_NEAR(strip->rollerTransformAdjustChild->localScale().z, 4.5f, 1e-5f);
    EXPECT_NEAR(strip->rollDeformer->MaxPosZ, 4.5f, 1e-5f);
    EXPECT_NEAR(strip->outOfScreenPos->position().y, 20.0f, 1e-4f);
    // The target in the air lies 20 past the end of the path along the slide: -4.5 - 20 = -24.5.
    EXPECT_NEAR(strip->outOfScreenPos->position().z, -24.5f, 1e-4f);
}

TEST_F(StripsInTurn, TheStripRollsAsTheSpongeGoesIsLaunchedNearTheEndAndParked1_5SecondsLater) {
    RollObject* strip = slide({0, 0, 0}, {0, 0, 6.5f}, MOVE_DIRECTION::UP);
    ASSERT_NE(strip, nullptr);
    area->node().setPosition({0, 0, 2.0f});
    engine.step();
    const float rolled = strip->rollDeformer->RolledLenght;
    // The roll runs 0.8 ahead of the sponge, and subtracting the negative radius adds a little
    // more: about 2.8 + 0.13.
    EXPECT_NEAR(rolled, 2.0f + 0.8f - area->rollDeformer->radius, 0.05f);
    EXPECT_FALSE(strip->reachedEnd);
    area->node().setPosition({0, 0, 5.5f});  // the lead point is 0.2 from the end marker
    engine.step();
    EXPECT_TRUE(strip->reachedEnd);
    EXPECT_TRUE(area->reachedEnd);
    // Leaving kinematic mode hands the strip to the physics for its flight; launched stays false
    // until that flight is over.
    EXPECT_FALSE(strip->rb->isKinematic);
    EXPECT_FALSE(strip->launched);
    engine.stepSeconds(1.0);
    EXPECT_GT(strip->rollDeformer->RolledLenght, rolled);  // curling on in the air
    // Brings the total to 1.55 s, just past the 1.5 s after which the strip is parked.
    engine.stepSeconds(0.55);
    EXPECT_TRUE(strip->launched);
    EXPECT_TRUE(strip->rb->isKinematic);
    // Parking also undoes the roll and the stretch, so the strip is flat and of unit length for
    // its next turn.
    EXPECT_EQ(strip->rollDeformer->RolledLenght, 0.0f);
    EXPECT_EQ(strip->rollerTransformAdjustChild->localScale().z, 1.0f);
}

}  // namespace
