// A still screen costs nothing: once a level stands still its frames draw nothing new and bend
// no mesh, and a swipe wakes it at once.
#include "platform/render/deformable.h"
#include "platform/render/render_service.h"
#include "scenes/main_final_fixture.h"

namespace {
// One row of four tiles between borders; the sponge starts on the left end.
const std::string kRow = levelDocument(R"([[1,1,1,1,1,1],[1,101,101,101,101,1],[1,1,1,1,1,1]])",
                                       R"([{"xInd":1,"yInd":1,"colorCode":101}])");

using StillScreen = MainFinalFixture;
}  // namespace

TEST_F(StillScreen, AStillLevelDrawsNoNewFramesAndASwipeWakesIt) {
    play(kRow);
    const RenderService& renderer = *engine.service<RenderService>();
    // The level's entrance plays out first.
    ASSERT_TRUE(stepUntil([&] { return !renderer.lastFrameDrawn(); }, 10.0))
        << "the level never stood still";
    const FrameStatsLog& log = renderer.statsLog();
    const int frames = log.frames(), drawn = log.framesDrawn();
    const std::vector<Deformable*> bent = engine.activeScene().findComponents<Deformable>();
    ASSERT_FALSE(bent.empty());
    auto versionOf = [](const Deformable* deformable) {
        return deformable->deformed() ? deformable->deformed()->version() : 0;
    };
    std::vector<uint64_t> versions;
    for (const Deformable* deformable : bent) versions.push_back(versionOf(deformable));
    engine.stepFrames(90);
    EXPECT_EQ(log.frames(), frames + 90);
    EXPECT_EQ(log.framesDrawn(), drawn) << "nothing moved, so nothing was drawn";
    EXPECT_TRUE(engine.frameStill());
    for (size_t k = 0; k < bent.size(); ++k)
        EXPECT_EQ(versionOf(bent[k]), versions[k]) << "no mesh was bent again";

    const Vec2 from = screenOf(position(0));
    pointer(InputEventType::PointerDown, from);
    pointer(InputEventType::PointerMove, from + Vec2(0.0f, 0.5f));
    pointer(InputEventType::PointerMove, from + Vec2(200.0f, 0.0f));
    ASSERT_TRUE(sponge(0).moving);
    fixedSteps(2);
    EXPECT_TRUE(renderer.lastFrameDrawn()) << "the slide shows";
    EXPECT_GT(log.framesDrawn(), drawn);
    pointer(InputEventType::PointerUp, from);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(stepUntil([&] { return !renderer.lastFrameDrawn(); }, 10.0))
        << "still again once the slide and its effects are over";
}
