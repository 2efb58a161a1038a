// Scenes: loads at the end of the frame, nodes kept across loads, Ref and Event lifetimes.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/node_template.h"

namespace {
// Probe for whether a scene's components run: the count starts at 0 when the node is built and
// grows by one for each update.
struct Marker : Component {
    int updates = 0;
    void update() override { ++updates; }
};

struct Loader : Component {
    std::string target;
    // Has no null check of its own: it must be set before a frame runs with a non-empty target,
    // since update writes through it.
    bool* loadedSeenInFrame = nullptr;
    void update() override {
        // The builder leaves target empty, so a freshly loaded Loader stays idle and never reaches
        // the null pointer.
        if (target.empty()) return;
        scene().engine().scenes().loadScene(target);
        // The load must not have happened yet: this component and its scene still stand.
        *loadedSeenInFrame = scene().name() != "first";
        // Ends the request, so a later update would not ask for the load again.
        target.clear();
    }
};

struct FixedStepCounter : Component {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

// Never returns by itself; it ends only with the component that started it. The counter is held by
// reference, so it must outlive the routine.
Routine forever(int& steps) {
    for (;;) {
        ++steps;
        co_await Wait::nextFrame();
    }
}

struct Scenes : testing::Test {
    Scenes() {
        // Registration order fixes the build indexes: "first" is 0, "second" 1 and "stepped" 2. A
        // builder gets an empty scene to fill.
        engine.scenes().registerScene("first", [](Scene& scene) {
            scene.createNode("a").addComponent<Marker>();
            scene.createNode("loader").addComponent<Loader>();
        });
        engine.scenes().registerScene(
            "second", [](Scene& scene) { scene.createNode("b").addComponent<Marker>(); });
        engine.scenes().registerScene("stepped", [](Scene& scene) {
            scene.createNode("c").addComponent<FixedStepCounter>();
        });
    }
    Engine engine;
};
}  // namespace

TEST_F(Scenes, BuildIndexesFollowRegistrationOrder) {
    EXPECT_EQ(engine.scenes().buildIndexOf("second"), 1);
    EXPECT_EQ(engine.scenes().buildIndexOf("missing"), -1);
    engine.scenes().loadScene(1);
    engine.step();
    EXPECT_EQ(engine.activeScene().name(), "second");
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
}

TEST_F(Scenes, ALoadTakesEffectAtTheEndOfTheFrame) {
    engine.scenes().loadScene("first");
    engine.step();
    Scene& first = engine.activeScene();
    ASSERT_EQ(first.name(), "first");
    // The Ref can be asked after the load whether its target still exists; the raw loader pointer
    // cannot, and must not be used after the next step.
    Ref<Marker> oldMarker(first.findComponent<Marker>());
    auto* loader = first.findComponent<Loader>();
    loader->target = "second";
    // Starts as true so that the false expected below proves update ran and wrote it.
    bool loadSeenDuringTheFrame = true;
    loader->loadedSeenInFrame = &loadSeenDuringTheFrame;
    int routineSteps = 0;
    loader->startRoutine(forever(routineSteps));

    engine.step();
    EXPECT_FALSE(loadSeenDuringTheFrame);
    EXPECT_EQ(engine.activeScene().name(), "second");
    EXPECT_FALSE(oldMarker);  // empty after the load
    // Taken after the old scene has gone, so any later growth would mean the routine outlived its
    // component.
    const int stepsAtLoad = routineSteps;
    auto* newMarker = engine.activeScene().findComponent<Marker>();
    ASSERT_NE(newMarker, nullptr);
    EXPECT_EQ(newMarker->updates, 0);  // built, not yet started
    engine.stepFrames(2);
    EXPECT_EQ(newMarker->updates, 2);
    EXPECT_EQ(routineSteps, stepsAtLoad);  // the old scene's routine ended with it
}

// Contrast with a load asked for inside update: there the new marker still has 0 updates when the
// frame ends, here it already has 1.
TEST_F(Scenes, ALoadAskedForBetweenFramesIsTheSceneTheNextFrameRuns) {
    engine.scenes().loadScene("second");
    engine.step();
    ASSERT_EQ(engine.activeScene().name(), "second");
    EXPECT_EQ(engine.activeScene().findComponent<Marker>()->updates, 1);
}

// The fixed-step remainder of the old scene is dropped: every load steps like the first.
TEST_F(Scenes, ALoadStartsTheFixedStepsAfresh) {
    // Steps of 0.015 and then 0.005 give one fixed step at a total of 0.020. Had the 0.015 before
    // the load been carried over, the 0.015 after it would make 0.030 and count a step too early.
    // The second pass reloads a scene under its own name, which must drop the remainder as well.
    for (const char* loadedAfter : {"first", "stepped"}) {
        SCOPED_TRACE(loadedAfter);
        engine.scenes().loadScene(loadedAfter);
        engine.step(0.015);
        engine.scenes().loadScene("stepped");
        engine.step(0.015);
        auto* counter = engine.activeScene().findComponent<FixedStepCounter>();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->steps, 0);
        engine.step(0.005);
        EXPECT_EQ(counter->steps, 1);
    }
}

TEST_F(Scenes, NodesKeptAcrossLoadsSurvive) {
    engine.scenes().loadScene("first");
    engine.step();
    Node& kept = engine.activeScene().createNode("kept");
    Marker& marker = kept.addComponent<Marker>();
    // Moves the node into the persistent scene, as the last check shows by address, so replacing
    // the active scene does not destroy it.
    engine.scenes().keepAcrossLoads(kept);
    Ref<Marker> ref(marker);
    int routineSteps = 0;
    marker.startRoutine(forever(routineSteps));
    engine.scenes().loadScene("second");
    engine.stepFrames(3);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->updates, 3);
    // A lower bound, because the test leaves open whether starting the routine already counts a
    // step before the first frame.
    EXPECT_GE(routineSteps, 3);
    EXPECT_EQ(&ref->scene(), &engine.scenes().persistentScene());
}

// No scene is loaded here: an engine has an active scene from the start. Destroying the parent
// must also empty the Refs to its child, to the child's component and to that component through
// its base type.
TEST_F(Scenes, RefIsEmptyOnceItsTargetIsDestroyed) {
    Node& node = engine.activeScene().createNode("n");
    Node& child = node.createChild("c");
    Ref<Node> nodeRef(node), childRef(child);
    Ref<Marker> markerRef(child.addComponent<Marker>());
    Ref<Component> asBase = markerRef;
    node.destroy();
    EXPECT_TRUE(childRef);  // until the end of the frame
    engine.step();
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(markerRef);
    EXPECT_FALSE(asBase);
}

TEST_F(Scenes, AListenerIsDroppedWithItsComponent) {
    Event event;
    Node& node = engine.activeScene().createNode("n");
    auto& listener = node.addComponent<Marker>();
    auto& other = node.addComponent<Marker>();
    int calls = 0;
    event.addListener(listener, [&] { ++calls; });
    const auto otherId = event.addListener(other, [&] { ++calls; });
    // Removal by id takes effect at once, so the first invoke reaches only the other listener and
    // calls is 1.
    event.removeListener(otherId);
    event.invoke();
    EXPECT_EQ(calls, 1);
    listener.destroy();
    // Lets the destroy finish; the event must then have dropped the listener without a
    // removeListener call.
    engine.step();
    event.invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.listenerCount(), 0);
}

TEST_F(Scenes, SearchesByTypeTagAndName) {
    Node& a = engine.activeScene().createNode("a");
    Node& b = a.createChild("b");
    b.tag = "DrawObj";
    auto& first = a.addComponent<Marker>();
    auto& second = b.addComponent<Marker>();
    // Compares whole vectors, so the order counts too: the parent's component comes before the
    // child's.
    EXPECT_EQ(engine.activeScene().findComponents<Marker>(),
              (std::vector<Marker*>{&first, &second}));
    EXPECT_EQ(engine.activeScene().findNodesWithTag("DrawObj"), (std::vector<Node*>{&b}));
    EXPECT_EQ(engine.activeScene().findNode("b"), &b);
    EXPECT_EQ(a.findChild("b"), &b);
    b.setActive(false);
    // Inactive nodes are left out unless true is passed: with b switched off, 1 marker is found by
    // default and 2 with the flag.
    EXPECT_EQ(engine.activeScene().findComponents<Marker>().size(), 1u);
    EXPECT_EQ(engine.activeScene().findComponents<Marker>(true).size(), 2u);
}

TEST_F(Scenes, ReparentingKeepsTheWorldTransform) {
    Node& parent = engine.activeScene().createNode("parent");
    parent.setLocalPosition({1, 2, 3});
    parent.setLocalScale({2, 2, 2});
    Node& node = engine.activeScene().createNode("node");
    node.setLocalPosition({5, 0, 0});
    // Keeps the world position by working out a new local one: (5 - 1) / 2 = 2 on x.
    node.setParent(&parent);
    EXPECT_NEAR(node.position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(node.localPosition().x, 2.0f, 1e-5f);
    node.setParent(&parent, false);  // no change: same parent
    // With false the local values stay and the world position follows: local x 2 without a parent
    // is world x 2, no longer 5. The node becomes a root again, which makes two.
    node.setParent(nullptr, false);
    EXPECT_NEAR(node.position().x, 2.0f, 1e-5f);
    EXPECT_EQ(engine.activeScene().rootCount(), 2);
}

TEST_F(Scenes, ACopyOfATemplateIsFreshAndWiredBeforeAwake) {
    // Records at awake whether partner was already set, since looking later could not tell the
    // order.
    struct Linked : Component {
        Ref<Node> partner;
        bool partnerSeenAtAwake = false;
        void awake() override { partnerSeenAtAwake = static_cast<bool>(partner); }
    };
    const NodeTemplate pair = [](Node& parent) -> Node& {
        Node& root = parent.createChild("pair");
        Node& other = root.createChild("other");
        // The partner is assigned after addComponent has returned, so instantiate has to hold
        // awake back until the whole template has run.
        root.addComponent<Linked>().partner = Ref<Node>(other);
        return root;
    };
    Node& parent = engine.activeScene().createNode("parent");
    Node& first = instantiate(pair, parent);
    Node& second = instantiate(pair, parent);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(parent.childCount(), 2);
    EXPECT_TRUE(first.getComponent<Linked>()->partnerSeenAtAwake);
    // The link leads to the child made in the same copy, because the template builds new nodes on
    // each call.
    EXPECT_EQ(first.getComponent<Linked>()->partner.get(), first.findChild("other"));
}
