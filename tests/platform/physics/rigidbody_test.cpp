/*
 * Runs rigid bodies through fixed steps of 0.02 s and checks how their velocity and their node's
 * position follow. Data flows both ways: the simulation moves the node of a dynamic body, and a
 * position set on the node by code moves the body. A kinematic body is left entirely to code.
 * Expected values come from free-fall formulas and from the box sizes, with tolerances for the
 * stepping.
 */
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace {
// Unlike `PhysicsScene::box`, this adds no recorder, so a test that reads the enter log has to add
// one itself.
Rigidbody& dynamicBody(PhysicsScene& scene, const std::string& name, Vec3 position,
                       bool withCollider = true) {
    Node& node = scene.engine.activeScene().createNode(name);
    node.setPosition(position);
    if (withCollider) node.addComponent<BoxCollider>();
    return node.addComponent<Rigidbody>();
}
}  // namespace

TEST(Rigidbody, FallsUnderGravity) {
    PhysicsScene scene;
    Rigidbody& body = dynamicBody(scene, "block", Vec3(0.0f, 100.0f, 0.0f), false);
    scene.fixedSteps(50);  // one second
    EXPECT_NEAR(body.velocity.y, -9.81f, 1e-3f);
    // Summing 50 steps with the velocity updated first gives a drop of 9.81 * 0.0004 * 1275 = 5.00
    // rather than 4.905, and the tolerance covers that difference.
    EXPECT_NEAR(body.node().position().y, 100.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_EQ(body.node().position().x, 0.0f);
}

TEST(Rigidbody, WithoutGravityItKeepsItsVelocity) {
    PhysicsScene scene;
    Rigidbody& body = dynamicBody(scene, "block", Vec3(0.0f));
    body.useGravity = false;
    body.velocity = Vec3(2.0f, 0.0f, 0.0f);
    scene.fixedSteps(50);
    EXPECT_NEAR(body.node().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(body.node().position().y, 0.0f, 1e-6f);
}

TEST(Rigidbody, AnImpulseLaunchesItByMomentum) {
    PhysicsScene scene;
    Rigidbody& body = dynamicBody(scene, "strip", Vec3(0.0f));
    body.mass = 2.0f;
    body.addImpulse(Vec3(0.0f, 20.0f, 4.0f));
    // The impulse is divided by the mass, 20 / 2 and 4 / 2, and shows in the velocity before any
    // step has run.
    EXPECT_EQ(body.velocity, Vec3(0.0f, 10.0f, 2.0f));
    scene.fixedSteps(10);
    // After 0.2 s the body has risen about 2 - 0.2 = 1.8 under gravity and moved 0.4 along z.
    EXPECT_GT(body.node().position().y, 1.5f);
    EXPECT_GT(body.node().position().z, 0.3f);
}

TEST(Rigidbody, BecomingKinematicStopsItAndLeavesItToCode) {
    PhysicsScene scene;
    Rigidbody& body = dynamicBody(scene, "strip", Vec3(0.0f));
    body.addImpulse(Vec3(0.0f, 10.0f, 0.0f));
    scene.fixedSteps(5);
    body.isKinematic = true;
    // One step runs before the checks, so the switch to kinematic has reached the simulation and
    // the parked position is the final one.
    scene.fixedSteps(1);
    EXPECT_EQ(body.velocity, Vec3(0.0f));
    const Vec3 parked = body.node().position();
    scene.fixedSteps(20);
    EXPECT_EQ(body.node().position(), parked);
    // An impulse on a kinematic body is ignored, not stored up for later.
    body.addImpulse(Vec3(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(body.velocity, Vec3(0.0f));
    body.node().setPosition(Vec3(3.0f, 0.0f, 0.0f));
    scene.fixedSteps(5);
    EXPECT_EQ(body.node().position(), Vec3(3.0f, 0.0f, 0.0f));
}

TEST(Rigidbody, LandsOnAStaticColliderAndRestsThere) {
    PhysicsScene scene;
    scene.box("floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
    Rigidbody& body = dynamicBody(scene, "block", Vec3(0.0f, 3.0f, 0.0f));
    // The fall of 2.5 units takes about 0.7 s, which leaves over 2 s to settle. The floor's top is
    // at y = 0, so the unit block rests with its centre at 0.5.
    scene.fixedSteps(150);
    EXPECT_NEAR(body.node().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(body.velocity.y, 0.0f, 0.05f);
}

TEST(Rigidbody, FallsThroughATrigger) {
    PhysicsScene scene;
    scene.box("zone", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f), true);
    Rigidbody& body = dynamicBody(scene, "block", Vec3(0.0f, 3.0f, 0.0f));
    body.node().addComponent<EnterRecorder>().log = &scene.log;
    // Two seconds of free fall end near y = -16.6, far below the zone. Passing through still
    // raises one enter on each side, the zone's first because it was created first.
    scene.fixedSteps(100);
    EXPECT_LT(body.node().position().y, -5.0f);
    EXPECT_EQ(scene.log.entries, (std::vector<std::string>{"zone<-block", "block<-zone"}));
}

TEST(Rigidbody, MovingItsNodeByCodeMovesTheBody) {
    PhysicsScene scene;
    Rigidbody& body = dynamicBody(scene, "block", Vec3(0.0f));
    body.useGravity = false;
    // These steps put the body into the simulation first, so the move that follows has to reach a
    // body already running.
    scene.fixedSteps(2);
    body.node().setPosition(Vec3(0.0f, 7.0f, 0.0f));
    scene.fixedSteps(2);
    EXPECT_NEAR(body.node().position().y, 7.0f, 1e-5f);
    const auto hit = Physics::raycast(Vec3(0.0f, 7.0f, -5.0f), Vec3(0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node, &body.node());
}

// The tilt makes the block land on a corner and tumble, so contact solving takes part in the
// result. Each run builds its own world, and the copies returned outlive it. The comparison is
// exact because equal input must give equal bits.
TEST(Rigidbody, TheSameDropGivesTheSameMotion) {
    auto run = [] {
        PhysicsScene scene;
        scene.box("floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
        Rigidbody& body = dynamicBody(scene, "block", Vec3(0.1f, 3.0f, 0.0f));
        body.node().setRotation(glm::angleAxis(0.4f, glm::normalize(Vec3(1.0f, 0.2f, 0.3f))));
        scene.fixedSteps(120);
        return std::pair(body.node().position(), body.node().rotation());
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}
