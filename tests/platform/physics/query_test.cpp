/*
 * Casts rays and overlap boxes into small static scenes and checks which colliders they report. No
 * test here runs a step: the queries go out right after the nodes are placed, so they must work
 * from the nodes' current transforms and layers. `Lineup` supplies most scenes with unit boxes
 * whose near faces lie at x = 1.5, 4.5 and 7.5, which is where the expected distances come from.
 */
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace {
// Three boxes in a line along +x on different layers: a trigger tile, a ground tile and a wall.
class Lineup : public PhysicsScene {
public:
    // The initialisers run in declaration order once the base scene exists, so this order is also
    // the creation order that the overlap test expects.
    Node& trigger = box("trigger", Vec3(2.0f, 0.0f, 0.0f), Vec3(1.0f), true);
    Node& ground = box("ground", Vec3(5.0f, 0.0f, 0.0f));
    Node& wall = box("wall", Vec3(8.0f, 0.0f, 0.0f));
    // The layers change after `box` has already added the colliders, so a query has to go by the
    // node's layer at the time it is asked.
    Lineup() {
        trigger.layer = Layers::kCheckClickLayer;
        ground.layer = Layers::kGroundTile;
        wall.layer = Layers::kDefault;
    }
};

struct RayCase {
    const char* name;
    float maxDistance;
    uint32_t mask;
    const char* expected;  // nullptr: no hit
    float distance;
};
}  // namespace

// The lengths 1.4 and 1.6 lie on either side of the first face at 1.5. The masks show that a
// nearer collider on an unwanted layer does not block the ray, and that an empty mask hits
// nothing.
TEST(Raycast, RespectsMaskDistanceAndNearestFirstAndHitsTriggers) {
    const RayCase cases[] = {
        {"nearest first, a trigger", 100.0f, Layers::kAll, "trigger", 1.5f},
        {"masked past the trigger", 100.0f, Layers::mask({"GroundTile", "Default"}), "ground",
         4.5f},
        {"only the far layer", 100.0f, Layers::mask({"Default"}), "wall", 7.5f},
        {"too short", 1.4f, Layers::kAll, nullptr, 0.0f},
        {"just long enough", 1.6f, Layers::kAll, "trigger", 1.5f},
        {"empty mask", 100.0f, 0u, nullptr, 0.0f},
        {"unknown layer name adds nothing", 100.0f, Layers::mask({"NoSuchLayer"}), nullptr, 0.0f},
    };
    Lineup scene;
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit =
            Physics::raycast(Ray{Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f)}, c.maxDistance, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->node->name, c.expected);
        EXPECT_EQ(hit->collider, hit->node->getComponent<BoxCollider>());
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit->point.x, c.distance, 1e-4f);
        EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    }
}

// Both the reach and the reported distance are in world units. Scaled by the direction's length of
// 10, the distance would come out as 0.15 instead of 1.5.
TEST(Raycast, ADirectionNeedNotBeUnitLength) {
    Lineup scene;
    const auto hit = Physics::raycast(Vec3(0.0f), Vec3(10.0f, 0.0f, 0.0f), 2.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
}

// The origin is the centre of the trigger box, so the ray passes out of it and first reports the
// ground tile.
TEST(Raycast, AColliderHoldingTheOriginIsNotHit) {
    Lineup scene;
    const auto hit = Physics::raycast(Vec3(2.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node->name, "ground");
}

// No step runs between the move and the ray, so the new position has to count at once.
TEST(Raycast, SeesAColliderWhereItsNodeIsNow) {
    Lineup scene;
    scene.trigger.setPosition(Vec3(2.0f, 5.0f, 0.0f));
    const auto hit = Physics::raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node->name, "ground");
}

// Each part of the transform shows in the distance. Without the rotation the box would lie at x 1
// to 3 and the ray would miss; without the scale the near face would be at 8.5.
TEST(Raycast, ACollidersCentreRotationAndScaleFollowItsNode) {
    PhysicsScene scene;
    Node& node = scene.box("plank", Vec3(0.0f, 0.0f, 10.0f));
    node.getComponent<BoxCollider>()->center = Vec3(1.0f, 0.0f, 0.0f);
    node.setLocalScale(Vec3(2.0f, 1.0f, 1.0f));
    node.setRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0.0f, 1.0f, 0.0f)));
    // Centre (1,0,0) scaled to (2,0,0), turned about y to (0,0,-2): the box spans z 7..9.
    const auto hit = Physics::raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.0f, 1e-3f);
}

TEST(Raycast, ASphereIsHitAtItsSurface) {
    PhysicsScene scene;
    Node& ball = scene.engine.activeScene().createNode("ball");
    ball.setPosition(Vec3(0.0f, 4.0f, 0.0f));
    ball.addComponent<SphereCollider>().radius = 1.0f;
    const auto hit = Physics::raycast(Vec3(0.0f), Vec3(0.0f, 1.0f, 0.0f));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.0f, 1e-3f);
}

TEST(Raycast, FindsNothingWithoutAWorld) {
    Engine engine;
    EXPECT_FALSE(Physics::raycast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f)));
    EXPECT_EQ(Physics::find(), nullptr);
}

TEST(OverlapBox, FindsTheOverlappingCollidersOnTheMaskInCreationOrder) {
    Lineup scene;
    // The second argument holds half extents: the query covers x from 1.8 to 8.2, which cuts into
    // the trigger and the wall at its two ends.
    const auto all = Physics::overlapBox(Vec3(5.0f, 0.0f, 0.0f), Vec3(3.2f, 0.4f, 0.4f));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->node().name, "trigger");
    EXPECT_EQ(all[1]->node().name, "ground");
    EXPECT_EQ(all[2]->node().name, "wall");

    const auto ground = Physics::overlapBox(Vec3(5.0f, 0.0f, 0.0f), Vec3(3.2f, 0.4f, 0.4f),
                                            Layers::mask({"GroundTile"}));
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_EQ(ground[0]->node().name, "ground");
}

TEST(OverlapBox, MissesWhatItOnlyTouchesOrDoesNotReach) {
    Lineup scene;
    // This query spans x 2.5 to 4.5, sharing a face with the trigger on one side and with the
    // ground tile on the other. Shared faces do not count as overlap.
    EXPECT_TRUE(Physics::overlapBox(Vec3(3.5f, 0.0f, 0.0f), Vec3(1.0f, 0.4f, 0.4f)).empty());
    EXPECT_TRUE(Physics::overlapBox(Vec3(5.0f, 2.0f, 0.0f), Vec3(0.4f)).empty());
}

TEST(OverlapBox, IsAxisAlignedAgainstARotatedCollider) {
    PhysicsScene scene;
    Node& diamond = scene.box("diamond", Vec3(0.0f));
    diamond.setRotation(glm::angleAxis(glm::radians(45.0f), Vec3(0.0f, 0.0f, 1.0f)));
    // The box's corner reaches x = 0.707 along the x axis, its flat side only 0.5.
    EXPECT_EQ(Physics::overlapBox(Vec3(1.2f, 0.0f, 0.0f), Vec3(0.55f, 0.05f, 0.05f)).size(), 1u);
    // The query starts at x = 0.65, y = 0.55, inside the diamond's bounding box, which reaches
    // 0.707 both ways. It still misses the diamond, whose edge is where x + y = 0.707.
    EXPECT_TRUE(Physics::overlapBox(Vec3(1.2f, 0.6f, 0.0f), Vec3(0.55f, 0.05f, 0.05f)).empty());
}
