// The play camera keeps every level size whole on screen, on a tall phone and on a tablet.
#include "scenes/main_final_fixture.h"

namespace {

struct Screen_ {
    const char* name;
    int width, height;
};

class Framed : public testing::TestWithParam<Screen_>, public MainFinalStage {
protected:
    Framed() : MainFinalStage(RenderMode::Null, GetParam().width, GetParam().height) {}
};
}  // namespace

TEST_P(Framed, EveryLevelFromTwoToFourteenCellsIsWholeOnScreen) {
    const float width = static_cast<float>(GetParam().width);
    const float height = static_cast<float>(GetParam().height);
    for (int cols : {2, 3, 5, 7, 9, 11, 12, 13, 14})
        for (int rows : {2, 4, 6, 9, 12, 14}) {
            play(borderedField(cols, rows));
            // The border's outer corners, each a cell beyond the tiles.
            const Vec3 farLeft = tile(1, 1).node().position() + Vec3(-1.5f, 0.5f, 1.5f);
            const Vec3 nearRight = tile(rows, cols).node().position() + Vec3(1.5f, 0.5f, -1.5f);
            for (const Vec3& corner : {farLeft, nearRight}) {
                const Vec2 at = screenOf(corner);
                EXPECT_TRUE(at.x > 0.0f && at.x < width && at.y > 0.0f && at.y < height)
                    << cols << " x " << rows << " on " << GetParam().name << ": corner at " << at.x
                    << ", " << at.y;
            }
            // The board fills a fair part of the width or the height: the camera is not far off.
            const Vec2 extent = glm::abs(screenOf(nearRight) - screenOf(farLeft));
            EXPECT_GT(std::max(extent.x / width, extent.y / height), 0.25f)
                << cols << " x " << rows << " on " << GetParam().name;
        }
}

INSTANTIATE_TEST_SUITE_P(Screens, Framed,
                         testing::Values(Screen_{"9:19.5", 540, 1170}, Screen_{"3:4", 768, 1024}),
                         [](const auto& info) { return info.index == 0 ? "Phone" : "Tablet"; });
