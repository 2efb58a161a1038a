// The exact overlap tests against Bullet's own penetration depth on many seeded random poses.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "platform/physics/shape_overlap.h"

namespace {
// Bullet's closest-point test rounds box corners and edges by its collision margin (0.04), so
// poses it puts this close to touching are too near the border to compare.
constexpr float kBorder = 0.05f;

// Keeps the smallest distance of the contact points Bullet reports for one pair, negative meaning
// penetration. A box pair can report several points, and only the deepest tells how far the shapes
// overlap.
class Depth : public btCollisionWorld::ContactResultCallback {
public:
    // Stays at 1 when no contact is reported, so a pair without contact reads as apart and passes
    // the kBorder filter.
    btScalar deepest = 1.0f;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        deepest = std::min(deepest, point.getDistance());
        return 0;
    }
};

// Asks Bullet about one pair at a time. The objects are handed straight to `contactPairTest` and
// never added to the world, so one instance can serve thousands of pairs with nothing to remove
// between them.
class BulletReference {
public:
    // Bullet's signed distance of two shapes when it is below zero, else a positive value.
    float depth(const PlacedShape& a, const PlacedShape& b) {
        btCollisionObject first, second;
        // The collision object holds only a raw pointer to its shape, so these owners must stay
        // alive until the query has run.
        auto shapeA = place(a, first);
        auto shapeB = place(b, second);
        Depth result;
        world_.contactPairTest(&first, &second, result);
        return result.deepest;
    }

private:
    static std::unique_ptr<btConvexShape> place(const PlacedShape& shape,
                                                btCollisionObject& object) {
        std::unique_ptr<btConvexShape> made;
        if (shape.kind == ShapeKind::Box)
            made = std::make_unique<btBoxShape>(
                btVector3(shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z));
        else
            made = std::make_unique<btSphereShape>(shape.radius);
        object.setCollisionShape(made.get());
        const Quat r = shape.rotation;
        object.setWorldTransform(
            btTransform(btQuaternion(r.x, r.y, r.z, r.w),
                        btVector3(shape.center.x, shape.center.y, shape.center.z)));
        return made;
    }

    // Order matters here: the dispatcher takes the configuration's address and the world takes all
    // three, so the world has to be built last and destroyed first.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};
};

// Fills both half extents and radius whatever the kind, so each shape takes the same draws from
// the generator. Centres within 1.5 of the origin and sizes of 0.1 to 1 yield both overlapping and
// separate pairs.
PlacedShape randomShape(std::mt19937& random, ShapeKind kind) {
    std::uniform_real_distribution<float> place(-1.5f, 1.5f), size(0.1f, 1.0f), unit(-1.0f, 1.0f);
    PlacedShape shape;
    shape.kind = kind;
    shape.center = Vec3(place(random), place(random), place(random));
    shape.rotation = glm::normalize(Quat(unit(random), unit(random), unit(random), unit(random)));
    shape.halfExtents = Vec3(size(random), size(random), size(random));
    shape.radius = size(random);
    return shape;
}
}  // namespace

TEST(ShapeOverlap, AgreesWithBulletOnRandomPoses) {
    // The mixed pair appears in both orders, so an answer that depended on which shape comes first
    // would show up.
    const std::pair<ShapeKind, ShapeKind> kinds[] = {{ShapeKind::Box, ShapeKind::Box},
                                                     {ShapeKind::Box, ShapeKind::Sphere},
                                                     {ShapeKind::Sphere, ShapeKind::Box},
                                                     {ShapeKind::Sphere, ShapeKind::Sphere}};
    BulletReference bullet;
    std::mt19937 random(7);
    for (const auto& [kindA, kindB] : kinds) {
        int overlapping = 0, apart = 0;
        for (int i = 0; i < 1500; ++i) {
            const PlacedShape a = randomShape(random, kindA);
            const PlacedShape b = randomShape(random, kindB);
            const float depth = bullet.depth(a, b);
            if (std::abs(depth) < kBorder) continue;
            const bool expected = depth < 0.0f;
            ASSERT_EQ(shapesOverlap(a, b, 1e-4f), expected)
                << "case " << i << " of kinds " << int(kindA) << "," << int(kindB)
                << ", Bullet's depth " << depth;
            (expected ? overlapping : apart)++;
        }
        // Skipped poses count for neither side. Requiring over 100 of each outcome keeps the
        // agreement from resting on one answer alone.
        EXPECT_GT(overlapping, 100);
        EXPECT_GT(apart, 100);
    }
}

TEST(ShapeOverlap, EdgesThatCrossAreSeparatedByTheirCrossProduct) {
    // A cube beside the edge of another, turned so that no face normal of either separates them:
    // only the cross product of two edges does.
    const PlacedShape still{ShapeKind::Box, Vec3(0.0f), kIdentityRotation, Vec3(0.5f), 0.0f};
    // Along x the half widths add up to 0.5 + 0.707 = 1.207, more than the 1.03 between the
    // centres, so that face normal finds no gap. Along the cross product of the two z edges, about
    // (0.58, 0.82, 0), the centres are 1.436 apart and the half widths add up to 1.394, leaving a
    // gap of 0.04.
    const PlacedShape turned{ShapeKind::Box, Vec3(1.03f, 1.03f, 0.0f),
                             glm::angleAxis(glm::radians(45.0f), Vec3(1, 0, 0)) *
                                 glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0)),
                             Vec3(0.5f), 0.0f};
    BulletReference bullet;
    ASSERT_GT(bullet.depth(still, turned), kBorder);
    EXPECT_FALSE(shapesOverlap(still, turned, 1e-4f));
}
