/*
 * Checks which overlaps raise `onTriggerEnter`, how often and in what order. The recorders that
 * `PhysicsScene` puts on its boxes append "receiver<-other" to one shared log, which the tests
 * compare with exact lists. A pair raises events when it begins to overlap at a fixed step,
 * provided one collider is a trigger and a rigid body is involved; both sides then hear it, the
 * earlier-created first. Tests place or move nodes, run fixed steps and only then read the log.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "physics_scene.h"
#include "platform/core/log.h"

using Entries = std::vector<std::string>;

namespace {
// A row of five tiles at x = 0..4 and a kinematic box that slides along it at 0.25 per step.
class TileRow : public PhysicsScene {
public:
    TileRow() {
        for (int x = 0; x < 5; ++x)
            triggerTile("tile" + std::to_string(x), Vec3(float(x), 0.0f, 0.0f));
    }
};
}  // namespace

// Thirty steps carry the box from x = -1.5 to 6, past the last tile's edge at 4.5. Each step of
// 0.25 is shorter than a tile, so none can be jumped over.
TEST(TriggerEnter, KinematicBoxEntersEachTileOnceInOrderAndBothSidesHear) {
    TileRow scene;
    Node& sponge = scene.kinematicBox("sponge", Vec3(-1.5f, 0.0f, 0.0f));
    sponge.addComponent<Mover>().step = Vec3(0.25f, 0.0f, 0.0f);
    scene.fixedSteps(30);
    const Entries expected = {
        "tile0<-sponge", "sponge<-tile0", "tile1<-sponge", "sponge<-tile1", "tile2<-sponge",
        "sponge<-tile2", "tile3<-sponge", "sponge<-tile3", "tile4<-sponge", "sponge<-tile4",
    };
    EXPECT_EQ(scene.log.entries, expected);
}

// The motion is the same as the sponge's, but neither side has a Rigidbody, so moving a node into
// a trigger is not enough.
TEST(TriggerEnter, NoEventForAPairWithoutARigidBody) {
    TileRow scene;
    Node& plain = scene.box("plain", Vec3(-1.5f, 0.0f, 0.0f), Vec3(0.6f));
    plain.addComponent<Mover>().step = Vec3(0.25f, 0.0f, 0.0f);
    scene.fixedSteps(30);
    EXPECT_TRUE(scene.log.entries.empty());
}

// The boxes are 0.6 wide and 0.3 apart, so they do overlap, but neither is a trigger.
TEST(TriggerEnter, TwoSolidBodiesRaiseNothing) {
    PhysicsScene scene;
    scene.kinematicBox("a", Vec3(0.0f));
    scene.kinematicBox("b", Vec3(0.3f, 0.0f, 0.0f));
    scene.fixedSteps(3);
    EXPECT_TRUE(scene.log.entries.empty());
}

// The trigger may be on either side of the pair: here the moving body carries it and the solid
// wall hears the enter as well.
TEST(TriggerEnter, ATriggerOnABodyEntersASolidStaticCollider) {
    PhysicsScene scene;
    scene.box("wall", Vec3(0.0f));
    Node& probe = scene.box("probe", Vec3(0.5f, 0.0f, 0.0f), Vec3(0.6f), true);
    probe.addComponent<Rigidbody>().isKinematic = true;
    scene.fixedSteps(1);
    EXPECT_EQ(scene.log.entries, (Entries{"wall<-probe", "probe<-wall"}));
}

// The child has no Rigidbody of its own and so belongs to the parent's body. All three colliders
// share one place, and the sponge's recorder would log a pair if they counted against each other.
TEST(TriggerEnter, CollidersOfOneBodyDoNotEnterEachOther) {
    PhysicsScene scene;
    Node& sponge = scene.kinematicBox("sponge", Vec3(0.0f));
    sponge.addComponent<BoxCollider>().isTrigger = true;
    Node& stamp = sponge.createChild("stamp");
    stamp.addComponent<BoxCollider>().isTrigger = true;
    scene.fixedSteps(2);
    EXPECT_TRUE(scene.log.entries.empty());
}

TEST(TriggerEnter, StayingInsideEntersOnceAndComingBackEntersAgain) {
    PhysicsScene scene;
    scene.triggerTile("tile", Vec3(0.0f));
    Node& sponge = scene.kinematicBox("sponge", Vec3(0.0f));
    scene.fixedSteps(5);
    EXPECT_EQ(scene.log.entries, (Entries{"tile<-sponge", "sponge<-tile"}));

    sponge.setPosition(Vec3(3.0f, 0.0f, 0.0f));
    // Fixed steps have to run while the box is away. Without them the pair would never be seen to
    // end, and the return would not count as a new enter.
    scene.fixedSteps(2);
    sponge.setPosition(Vec3(0.2f, 0.0f, 0.0f));
    scene.fixedSteps(2);
    EXPECT_EQ(scene.log.entries.size(), 4u);
}

TEST(TriggerEnter, ObjectsOverlappingAtTheStartEnterAtTheFirstFixedStep) {
    PhysicsScene scene;
    scene.triggerTile("tile", Vec3(0.0f));
    scene.kinematicBox("sponge", Vec3(0.0f));
    scene.engine.step();  // 1/60 s: no fixed step yet
    EXPECT_TRUE(scene.log.entries.empty());
    scene.engine.step();
    EXPECT_EQ(scene.log.entries, (Entries{"tile<-sponge", "sponge<-tile"}));
}

// The tile ends at x = 0.5, exactly where the unit box begins.
TEST(TriggerEnter, TouchingIsNotOverlapping) {
    PhysicsScene scene;
    scene.triggerTile("tile", Vec3(0.0f));
    scene.kinematicBox("sponge", Vec3(1.0f, 0.0f, 0.0f), Vec3(1.0f));
    scene.fixedSteps(2);
    EXPECT_TRUE(scene.log.entries.empty());
}

// The tiles' creation order is the reverse of both their names and their x positions, so only
// creation order explains the expected list. The sponge was created before either tile and hears
// first in each pair.
TEST(TriggerEnter, PairsOfOneStepArriveInCreationOrder) {
    PhysicsScene scene;
    Node& sponge = scene.kinematicBox("sponge", Vec3(10.0f, 0.0f, 0.0f), Vec3(2.5f, 0.6f, 0.6f));
    scene.triggerTile("b", Vec3(1.0f, 0.0f, 0.0f));
    scene.triggerTile("a", Vec3(0.0f));
    scene.fixedSteps(1);
    // The box now spans x from -0.75 to 1.75 and covers both tiles, so the two pairs begin in the
    // same step.
    sponge.setPosition(Vec3(0.5f, 0.0f, 0.0f));
    scene.fixedSteps(1);
    EXPECT_EQ(scene.log.entries, (Entries{"sponge<-b", "b<-sponge", "sponge<-a", "a<-sponge"}));
}

namespace {
// One way of taking a tile out of the simulation and its undoing. Plain function pointers suffice
// because the lambdas capture nothing.
struct LeaveCase {
    const char* name;
    void (*leave)(Node& tile);
    void (*comeBack)(Node& tile);
};

const LeaveCase kLeaveCases[] = {
    {"collider disabled", [](Node& t) { t.getComponent<BoxCollider>()->setEnabled(false); },
     [](Node& t) { t.getComponent<BoxCollider>()->setEnabled(true); }},
    {"node deactivated", [](Node& t) { t.setActive(false); }, [](Node& t) { t.setActive(true); }},
};
}  // namespace

TEST(TriggerEnter, ADisabledColliderOrNodeLeavesItsPairs) {
    for (const LeaveCase& c : kLeaveCases) {
        SCOPED_TRACE(c.name);
        PhysicsScene scene;
        Node& tile = scene.triggerTile("tile", Vec3(0.0f));
        scene.kinematicBox("sponge", Vec3(0.0f));
        scene.fixedSteps(1);
        c.leave(tile);
        scene.fixedSteps(2);
        // Leaving raises no event, so the count stays at the two entries of the first enter;
        // coming back adds two more.
        EXPECT_EQ(scene.log.entries.size(), 2u);
        c.comeBack(tile);
        scene.fixedSteps(1);
        EXPECT_EQ(scene.log.entries.size(), 4u);
    }
}

namespace {
// Disables the collider it meets, as a tile that paints once might.
class SwitchOff : public Component {
public:
    void onTriggerEnter(Collider& other) override { other.setEnabled(false); }
};
}  // namespace

// Both pairs begin in the same step, and the handler on "a" runs during the first. That pair is
// still delivered to both sides, but the pair with "b" is dropped because the sponge's collider is
// disabled by then.
TEST(TriggerEnter, AHandlerThatDisablesTheOtherColliderStopsItsLaterPairs) {
    PhysicsScene scene;
    Node& sponge = scene.kinematicBox("sponge", Vec3(0.5f, 0.0f, 0.0f), Vec3(2.5f, 0.6f, 0.6f));
    scene.triggerTile("a", Vec3(0.0f)).addComponent<SwitchOff>();
    scene.triggerTile("b", Vec3(1.0f, 0.0f, 0.0f));
    scene.fixedSteps(1);
    EXPECT_FALSE(sponge.getComponent<BoxCollider>()->enabled());
    EXPECT_EQ(scene.log.entries, (Entries{"sponge<-a", "a<-sponge"}));
}

namespace {
class Thrower : public Component {
public:
    void onTriggerEnter(Collider&) override { throw std::runtime_error("no paint left"); }
};
}  // namespace

TEST(TriggerEnter, AHandlerThatThrowsIsReportedAndTheOtherReceiversStillHear) {
    // Declared before the scene, so it captures what is logged from the scene's construction to
    // its destruction.
    Log::Capture log;
    PhysicsScene scene;
    scene.triggerTile("tile", Vec3(0.0f)).addComponent<Thrower>();
    scene.kinematicBox("sponge", Vec3(0.0f));
    scene.fixedSteps(1);
    // The exception stops at the handler that threw it: both recorders still log, and the failure
    // becomes one warning that names the node and carries the exception's text.
    EXPECT_EQ(scene.log.entries, (Entries{"tile<-sponge", "sponge<-tile"}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text, "onTriggerEnter of a component on 'tile' failed: no paint left");
}

TEST(TriggerEnter, ADestroyedBodyLeavesQuietly) {
    PhysicsScene scene;
    scene.triggerTile("tile", Vec3(0.0f));
    Node& sponge = scene.kinematicBox("sponge", Vec3(0.0f));
    scene.fixedSteps(1);
    // The steps after this must drop the pair without telling the tile again and without reaching
    // for the destroyed node.
    sponge.destroy();
    scene.fixedSteps(3);
    EXPECT_EQ(scene.log.entries.size(), 2u);
}

// Two bodies cross a grid of 36 tiles on slanted paths, so many pairs begin and end, several of
// them possibly in one step. The logs must match entry by entry, which would fail if the order
// depended on memory addresses.
TEST(TriggerEnter, TheSameSceneGivesTheSameContacts) {
    auto run = [] {
        PhysicsScene scene;
        for (int x = 0; x < 6; ++x)
            for (int z = 0; z < 6; ++z)
                scene.triggerTile("t" + std::to_string(x) + std::to_string(z),
                                  Vec3(float(x), 0.0f, float(z)));
        Node& a = scene.kinematicBox("a", Vec3(-1.0f, 0.0f, 0.0f));
        a.addComponent<Mover>().step = Vec3(0.3f, 0.0f, 0.17f);
        Node& b = scene.kinematicBox("b", Vec3(6.0f, 0.0f, 5.0f));
        b.addComponent<Mover>().step = Vec3(-0.21f, 0.0f, -0.3f);
        scene.fixedSteps(40);
        return scene.log.entries;
    };
    const Entries first = run();
    // Keeps two empty logs from passing as equal.
    EXPECT_GT(first.size(), 20u);
    EXPECT_EQ(first, run());
}
