// Paint splashes in front of the blocks of MainFinal.
#include "painting/path_block_splatter.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/main_final_fixture.h"

namespace {
using Splash = MainFinalFixture;

// The decals shown now: (big, small) counts.
std::pair<int, int> shownDecals(Scene& scene) {
    std::pair<int, int> shown{0, 0};
    for (PathBlockSplatter* splatter : scene.findComponents<PathBlockSplatter>()) {
        shown.first += splatter->_meshRendererBig->enabled();
        shown.second += splatter->_meshRendererSmall->enabled();
    }
    return shown;
}
}  // namespace

TEST_F(Splash, NoneAtTheStartThenABigOneWhereTheSpongeStopsAgainstTheBorder) {
    play(levelDocument("[[1,1,1,1,1],[1,101,101,101,1],[1,1,1,1,1]]",
                       R"([{"xInd":1,"yInd":1,"colorCode":101}])"));
    engine.stepFrames(5);
    EXPECT_EQ(shownDecals(engine.activeScene()), std::make_pair(0, 0));
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    ASSERT_TRUE(settle());
    // Head-on only at the right border's left face; the blocks along the row splash small.
    const auto [big, small] = shownDecals(engine.activeScene());
    EXPECT_EQ(big, 1);
    EXPECT_GT(small, 0);
}
