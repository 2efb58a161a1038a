// The frame order, starts, opt-in per-frame work and the fixed-step accumulator.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/job_pool.h"
#include "platform/core/log.h"

namespace {
// Recording components append here in the order the engine calls them, and tests compare the list
// or count entries. All tests share it, so the FrameOrder constructor clears it, and a test clears
// it again to look at one frame alone.
std::vector<std::string> trace;

struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string name) : id(std::move(name)) {}
    void awake() override { trace.push_back(id + ".awake"); }
    void start() override { trace.push_back(id + ".start"); }
    void update() override { trace.push_back(id + ".update"); }
    void fixedUpdate() override { trace.push_back(id + ".fixed"); }
    void onEnable() override { trace.push_back(id + ".enable"); }
    void onDisable() override { trace.push_back(id + ".disable"); }
    void onDestroy() override { trace.push_back(id + ".destroy"); }
};

struct RoutineRecorder : Component {
    void start() override { startRoutine(run()); }
    Routine run() {
        for (;;) {
            // Waiting first means the frame that starts the routine records nothing; each later
            // frame adds "routine" and then "endOfFrame".
            co_await Wait::nextFrame();
            trace.push_back("routine");
            co_await Wait::endOfFrame();
            trace.push_back("endOfFrame");
        }
    }
};

struct FrameOrder : testing::Test {
    FrameOrder() { trace.clear(); }
    Engine engine;
    // Declared after engine, because it refers to a node in that engine's scene.
    Node& node = engine.activeScene().createNode("n");
};

int count(const std::string& entry) {
    return static_cast<int>(std::count(trace.begin(), trace.end(), entry));
}
}  // namespace

TEST_F(FrameOrder, AwakeAtOnceStartBeforeFirstUpdateFixedStepsBeforeUpdateRoutinesAfter) {
    node.addComponent<Recorder>("a");
    node.addComponent<RoutineRecorder>();
    EXPECT_EQ(trace, (std::vector<std::string>{"a.awake", "a.enable"}));
    trace.clear();
    engine.step(0.02);  // one fixed step
    EXPECT_EQ(trace, (std::vector<std::string>{"a.start", "a.fixed", "a.update"}));
    trace.clear();
    engine.step(0.02);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.fixed", "a.update", "routine", "endOfFrame"}));
}

TEST_F(FrameOrder, ZeroOneOrSeveralFixedStepsPerFrame) {
    node.addComponent<Recorder>("a");
    struct Case {
        double frame;
        int steps;
    };
    // The accumulator carries the remainder: 0.01 + 0.01 makes one step on the second frame.
    for (Case c : {Case{0.01, 0}, Case{0.01, 1}, Case{0.05, 2}, Case{0.03, 2}, Case{1.0, 16}}) {
        trace.clear();
        engine.step(c.frame);
        // With 0.02 s steps, 0.05 gives 2 and leaves 0.01, which with the next 0.03 makes 2 more.
        // A frame of 1.0 s would hold 50 steps, but the engine stops at 16, which bounds the work
        // of one long frame.
        EXPECT_EQ(count("a.fixed"), c.steps) << "frame of " << c.frame << " s";
        EXPECT_EQ(count("a.update"), 1);
    }
}

TEST_F(FrameOrder, ComponentsCreatedDuringAFrameJoinAtTheNextStartPhaseInCreationOrder) {
    struct Spawner : Component {
        void update() override {
            // The frame count is 1 during the first step, so one late component is added, while
            // the engine is still making its update calls.
            if (Time::frameCount() == 1) node().addComponent<Recorder>("late");
        }
    };
    node.addComponent<Recorder>("first");
    node.addComponent<Spawner>();
    engine.step(0.0);
    EXPECT_EQ(count("late.awake"), 1);
    EXPECT_EQ(count("late.update"), 0);
    trace.clear();
    // A frame of no length runs no fixed steps, so no fixed entries appear. Starts come before all
    // updates, so late.start precedes first.update.
    engine.step(0.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"late.start", "first.update", "late.update"}));
}

TEST_F(FrameOrder, DisabledComponentsGetNoCallsAndStartWhenFirstEnabled) {
    auto& recorder = node.addComponent<Recorder>("a");
    // Adding the component enabled it, and this switches it off before any frame, so it has had
    // awake, enable and disable but no start.
    recorder.setEnabled(false);
    engine.stepFrames(2);
    EXPECT_EQ(count("a.start"), 0);
    EXPECT_EQ(count("a.update"), 0);
    recorder.setEnabled(true);
    engine.step();
    EXPECT_EQ(count("a.start"), 1);
    EXPECT_EQ(count("a.update"), 1);
    EXPECT_EQ(count("a.enable"), 2);
    EXPECT_EQ(count("a.disable"), 1);
}

TEST_F(FrameOrder, InactiveNodeSilencesItsSubtree) {
    Node& child = node.createChild("child");
    child.addComponent<Recorder>("c");
    engine.step();
    trace.clear();
    node.setActive(false);
    engine.step();
    // Only the parent was switched off: the child goes silent through it, with a single onDisable
    // and no update in the step after.
    EXPECT_EQ(trace, (std::vector<std::string>{"c.disable"}));
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(FrameOrder, DestroyWaitsForTheEndOfTheFrame) {
    struct SelfDestroying : Component {
        void update() override {
            // destroy() only marks the node, so node() can still be used on the next line and this
            // update finishes normally.
            node().destroy();
            trace.push_back(node().destroyRequested() ? "requested" : "not requested");
        }
    };
    auto& recorder = node.addComponent<Recorder>("a");
    node.addComponent<SelfDestroying>();
    // The plain reference dangles once the frame has ended; the Ref can still be asked, and turns
    // false.
    Ref<Recorder> ref(recorder);
    engine.step();
    EXPECT_EQ(count("a.disable"), 1);
    EXPECT_EQ(count("a.destroy"), 1);
    EXPECT_EQ(count("requested"), 1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.activeScene().rootCount(), 0);
}

TEST_F(FrameOrder, AFaultInAHookEndsThatHookOnly) {
    struct Faulty : Component {
        void update() override { throw std::runtime_error("boom"); }
    };
    node.addComponent<Faulty>();
    node.addComponent<Recorder>("after");
    Log::Capture log;
    engine.stepFrames(2);
    EXPECT_EQ(count("after.update"), 2);
    // One warning for each frame: the failing component is not switched off and is called again in
    // the next one.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text, "update of a component on 'n' failed: boom");
}

TEST_F(FrameOrder, BuildScopeDelaysAwakeSoFieldsCanBeWired) {
    struct Wired : Component {
        int value = 0;
        void awake() override { trace.push_back("awake sees " + std::to_string(value)); }
    };
    {
        // Holds awake back until the inner block closes. Without it addComponent would call awake
        // at once, with value still 0.
        Engine::BuildScope scope(engine);
        node.addComponent<Wired>().value = 7;
        EXPECT_TRUE(trace.empty());
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"awake sees 7"}));
}

TEST(FrameServices, AServiceAddedDuringAHookJoinsFromTheNextFrame) {
    struct Counting : FrameService {
        int frames = 0;
        void beginFrame() override { ++frames; }
    };
    struct Spawning : FrameService {
        Engine& engine;
        explicit Spawning(Engine& e) : engine(e) {}
        void beginFrame() override {
            // Adds services during the engine's own beginFrame calls, so that pass must cope with
            // a list that grows under it.
            for (int i = 0; i < 8; ++i) engine.addService<Counting>();
        }
    };
    Engine engine;
    engine.addService<Spawning>(engine);
    engine.stepFrames(2);
    // Sixteen Counting services exist by now, and the lookup gives the oldest. Its 2 includes the
    // frame in which it was added.
    EXPECT_EQ(engine.service<Counting>()->frames, 2);  // first of the first batch: both frames
}

namespace {
// Calling the base version from an override must not make the engine drop the component from its
// per-frame calls.
struct CallsTheBaseHooks : Component {
    int updates = 0, fixedUpdates = 0;
    void update() override {
        Component::update();
        ++updates;
    }
    void fixedUpdate() override {
        Component::fixedUpdate();
        ++fixedUpdates;
    }
};
// Declares no hook of its own, so the engine has to honour overrides made in a class between it
// and Component.
struct InheritsTheHooks : CallsTheBaseHooks {};
}  // namespace

TEST_F(FrameOrder, AnOverrideThatCallsTheBaseHookKeepsItsPerFrameCalls) {
    auto& direct = node.addComponent<CallsTheBaseHooks>();
    auto& inherited = node.addComponent<InheritsTheHooks>();
    engine.stepFrames(1);
    for (int frame = 0; frame < 3; ++frame) engine.step(0.02);
    const CallsTheBaseHooks* components[] = {&direct, &inherited};
    for (const CallsTheBaseHooks* component : components) {
        // One frame from stepFrames and three of 0.02 s give 4 updates. The first frame is shorter
        // than a fixed step, so only 3 fixed steps come due.
        EXPECT_EQ(component->updates, 4);
        EXPECT_EQ(component->fixedUpdates, 3);
    }
}

TEST(FrameServices, ALookupFollowsTheServicesAddedSinceTheLastAnswer) {
    struct Base : FrameService {};
    struct Derived : Base {};
    struct Other : FrameService {};
    Engine engine;
    EXPECT_EQ(engine.service<Base>(), nullptr);
    EXPECT_EQ(Engine::currentService<Other>(), nullptr);
    Other& other = engine.addService<Other>();
    EXPECT_EQ(engine.service<Base>(), nullptr) << "a miss is not kept past a new service";
    Derived& derived = engine.addService<Derived>();
    EXPECT_EQ(engine.service<Base>(), &derived) << "found through its base";
    EXPECT_EQ(engine.service<Derived>(), &derived);
    EXPECT_EQ(engine.service<Other>(), &other);
    // An exact type match has no precedence: the older Derived still answers for Base.
    engine.addService<Base>();
    EXPECT_EQ(engine.service<Base>(), &derived) << "the first added of the type";
}

TEST(FrameServices, EachEngineAnswersWithItsOwnServices) {
    struct Marker : FrameService {};
    {
        Engine first;
        first.addService<Marker>();
        ASSERT_NE(Engine::currentService<Marker>(), nullptr);
    }
    // The first engine has gone with its Marker, so neither it nor a remembered lookup may answer
    // for the new one.
    Engine second;
    EXPECT_EQ(Engine::currentService<Marker>(), nullptr);
}

TEST(FrameServices, GoLastAddedFirstAndAGoingServiceFindsOnlyLiveOnes) {
    // What the first service in the list was, as each service saw it while going.
    std::vector<const FrameService*> firstSeen;
    struct Going : FrameService {
        std::vector<const FrameService*>& seen;
        explicit Going(std::vector<const FrameService*>& s) : seen(s) {}
        // Runs while the engine is being destroyed, so the lookup must leave out this service and
        // those already gone. The list it writes to is declared outside the engine's block to
        // outlive it.
        ~Going() override { seen.push_back(Engine::currentService<FrameService>()); }
    };
    const FrameService* early = nullptr;
    {
        Engine engine;
        early = &engine.addService<Going>(firstSeen);
        engine.addService<Going>(firstSeen);
        // Makes the lookup remember early, so a stale answer would show up as a non-null second
        // entry.
        ASSERT_EQ(engine.service<FrameService>(), early);  // cached before the engine goes
    }
    ASSERT_EQ(firstSeen.size(), 2u);
    EXPECT_EQ(firstSeen[0], early) << "the later service goes first and finds the earlier";
    EXPECT_EQ(firstSeen[1], nullptr) << "the last to go finds none left";
}

// With no worker thread, a job that a component scheduled and only polls runs in its frame,
// before the end-of-frame routines, and is seen as done by the next frame's update.
TEST(FrameJobs, WithNoWorkerTheFrameRunsTheJobsItScheduled) {
    Engine engine{EngineOptions{.workerThreads = 0}};
    ASSERT_EQ(engine.jobs().workerCount(), 0);
    bool ran = false;
    const JobHandle job = engine.jobs().schedule([&] { ran = true; });
    EXPECT_FALSE(job.done());
    engine.step();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(job.done());
}

// The host drives the frames through frame(), the desktop loop and the browser alike: headless
// each is one frame of the fixed frame time; with a window each is the time measured since the
// previous one.
TEST(HostFrames, HeadlessFramesAreFixedAndWindowedFramesAreMeasured) {
    {
        Engine engine{EngineOptions{.headless = true, .frameTime = 0.25}};
        engine.frame();
        engine.frame();
        EXPECT_EQ(engine.clock().frameCount, 2u);
        EXPECT_DOUBLE_EQ(engine.clock().unscaledTime, 0.5);
    }
    Engine engine{EngineOptions{.headless = false}};
    engine.frame();
    EXPECT_LT(engine.clock().unscaledDeltaTime, 0.25) << "the first frame has no frame before it";
    // sleep_for waits at least the time asked, so 0.03 is a sure lower bound; a busy machine may
    // take longer, so no upper bound is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    engine.frame();
    EXPECT_GE(engine.clock().unscaledDeltaTime, 0.03);
}

struct QuitOnThirdUpdate : Component {
    int updates = 0;
    void update() override {
        // The loop ends with the frame that calls quit(), so updates and frame count both stop at
        // 3.
        if (++updates == 3) Engine::get().quit();
    }
};

TEST(HostFrames, RunCallsTheFrameStepUntilQuit) {
    Engine engine;
    auto& quitter = engine.activeScene().createNode("q").addComponent<QuitOnThirdUpdate>();
    // Returns only because the component calls quit(). The quitter can still be read afterwards,
    // as the engine is alive until the test ends.
    engine.run();
    EXPECT_EQ(quitter.updates, 3);
    EXPECT_EQ(engine.clock().frameCount, 3u);
}
