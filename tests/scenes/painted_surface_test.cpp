// MainFinal drawn off-screen: what a slide paints is what the screen shows.
#include <cmath>
#include <fstream>
#include <iostream>

#include "platform/render/graphics.h"
#include "platform/render/render_service.h"
#include "platform/render/texture.h"
#include "scenes/main_final_fixture.h"

namespace {
// Row 1 is crossed by the pink sponge; the teal sponge stamps a star on the centre tile.
const std::string kBoard =
    R"({"gridData":[[1,1,1,1,1],[1,101,101,101,1],[1,101,102,101,1],[1,101,101,101,1],[1,1,1,1,1]],
"wallData":[],"patternsData":[{"xInd":2,"yInd":2,"patternCode":0}],
"drawObjData":[{"xInd":1,"yInd":1,"colorCode":101},{"xInd":2,"yInd":1,"colorCode":102,"patternCode":0}],
"colorData":[{"drawCol":"PINK","colorCode":101},{"drawCol":"TEAL","colorCode":102}],
"patternsENUMSData":[{"drawPattern":"STAR","patternCode":0}],"alternatives":[]})";

// A colour by its channels over the largest one, which the light's strength leaves alone.
Vec3 shade(Color c) {
    const float top = std::max({c.r, c.g, c.b, 1e-3f});
    return {c.r / top, c.g / top, c.b / top};
}

class PaintedSurface : public testing::Test, public MainFinalStage {
protected:
    PaintedSurface() : MainFinalStage(RenderMode::Offscreen) {}

    Color pixelAt(Vec3 world) {
        const auto screen = Graphics::readScreen();
        const Vec2 at = screenOf(world);
        return screen->pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    Color tilePixel(int row, int col, Vec3 offset = Vec3(0.0f)) {
        return pixelAt(tile(row, col).node().position() + Vec3(0.0f, 0.1f, 0.0f) + offset);
    }
    Color paintOf(int k) { return sponge(k).drawObjScript->drawColor->color(); }
};

void expectShade(Color actual, Color expected, const char* what) {
    const Vec3 a = shade(actual), e = shade(expected);
    EXPECT_NEAR(a.x, e.x, 0.05f) << what;
    EXPECT_NEAR(a.y, e.y, 0.05f) << what;
    EXPECT_NEAR(a.z, e.z, 0.05f) << what;
}
}  // namespace

TEST_F(PaintedSurface, ASlidePaintsTheTilesItCrossesOnScreen) {
    play(kBoard);
    ASSERT_NE(Graphics::readScreen(), nullptr) << "no off-screen renderer";
    engine.stepSeconds(1.0);  // past the level's fade-in
    const Color unpainted = tilePixel(3, 2);
    sponge(0).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    ASSERT_TRUE(settle());
    engine.stepFrames(30);  // past the last blend
    // The sponge stands on column 3.
    for (int col = 1; col <= 2; ++col) expectShade(tilePixel(1, col), paintOf(0), "crossed");
    expectShade(tilePixel(3, 2), unpainted, "not crossed");
    const Vec3 diff = shade(tilePixel(3, 2)) - shade(paintOf(0));
    EXPECT_GT(glm::length(diff), 0.2f) << "an unpainted tile looks painted";
}

TEST_F(PaintedSurface, TheSplatCoversTheCentreFirstAndThePatternShowsAfterTheReveal) {
    play(kBoard);
    ASSERT_NE(Graphics::readScreen(), nullptr) << "no off-screen renderer";
    sponge(1).setMoveDestination(MOVE_DIRECTION::RIGHT, true);
    // The centre tile is entered in the first step; its blend starts 0.1 s later.
    engine.stepFrames(6 + 8);
    expectShade(tilePixel(2, 2, Vec3(0.0f, 0.0f, -0.3f)), paintOf(1), "centre mid-blend");
    ASSERT_TRUE(settle());
    engine.stepFrames(30);
    // The star is white in the middle of the tile and the paint shows at its corner.
    const Color star = tilePixel(2, 2);
    EXPECT_GT(std::min({star.r, star.g, star.b}), 0.9f);
    expectShade(tilePixel(2, 2, Vec3(0.4f, 0.0f, 0.4f)), paintOf(1), "corner");
}

TEST_F(PaintedSurface, AFourteenByFourteenBoardWithFourSpongesStaysWithinAHundredDraws) {
    std::ifstream file(DAUB_TEST_DATA "/boards/board_14x14_four_sponges.json");
    const std::string board((std::istreambuf_iterator<char>(file)), {});
    ASSERT_FALSE(board.empty());
    play(board);
    const RenderService& renderer = *engine.service<RenderService>();
    engine.step();
    EXPECT_LE(renderer.lastFrameStats().drawCalls, 100) << "at the start";
    const int atStart = renderer.lastFrameStats().drawCalls;
    // Mid-slide, with tiles blending and revealing patterns, then painted.
    sponge(1).setMoveDestination(MOVE_DIRECTION::DOWN, true);
    sponge(3).setMoveDestination(MOVE_DIRECTION::UP, true);
    engine.stepFrames(20);
    EXPECT_LE(renderer.lastFrameStats().drawCalls, 100) << "while painting";
    ASSERT_TRUE(settle());
    engine.stepFrames(30);
    EXPECT_LE(renderer.lastFrameStats().drawCalls, 100) << "painted";
    std::cout << "draw calls: " << atStart << " at the start, "
              << renderer.lastFrameStats().drawCalls << " painted\n";
}

TEST_F(PaintedSurface, AWhiteSpongeLevelHasGrayTilesThatTakeTheWhitePaint) {
    const std::string whiteBoard = levelDocument(
        "[[1,1,1,1],[1,101,101,1],[1,101,101,1],[1,1,1,1]]",
        R"([{"xInd":1,"yInd":1,"colorCode":101}])", R"([{"drawCol":"WHITE","colorCode":101}])");
    play(whiteBoard);
    const Color gray = tilePixel(2, 2);
    EXPECT_LT(std::max({gray.r, gray.g, gray.b}), 0.85f) << "the floor is not gray";
    sponge(0).setMoveDestination(MOVE_DIRECTION::DOWN, true);
    ASSERT_TRUE(settle());
    engine.stepFrames(30);
    EXPECT_GT(std::min({tilePixel(1, 1).r, tilePixel(1, 1).g, tilePixel(1, 1).b}), 0.9f)
        << "the crossed tile is not white";
    EXPECT_LT(std::max({tilePixel(2, 2).r, tilePixel(2, 2).g, tilePixel(2, 2).b}), 0.85f);
}

namespace {
// The contrast ratio of two colours as the screen shows them (sRGB), from 1 to 21.
float contrast(Color a, Color b) {
    const auto luminance = [](Color c) {
        const auto linear = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
}  // namespace

// The parts read apart at a glance: a wall stands out from the tile and the border beside it, and
// an unpaintable cell, bare boards with their seams, is neither a blank tile nor a border.
TEST_F(PaintedSurface, WallsAndBareFloorReadApartFromTilesAndBorders) {
    // Row 1: a tile, an unpaintable cell, a wall, and the sponge's tile.
    play(levelDocument("[[1,1,1,1,1,1],[1,101,3,2,101,1],[1,1,1,1,1,1]]",
                       R"([{"xInd":1,"yInd":4,"colorCode":101}])"));
    ASSERT_NE(Graphics::readScreen(), nullptr) << "no off-screen renderer";
    engine.stepSeconds(1.0);  // past the level's fade-in
    const auto at = [this](int row, int col, float height, float z = 0.0f) {
        return pixelAt(grid().getPositionAt(row, col) + Vec3(0.0f, height, z));
    };
    const Color tile = at(1, 1, 0.1f), floor = at(1, 2, 0.0f), seam = at(1, 2, 0.0f, -0.16f);
    const Color wall = at(1, 3, 0.9f), border = at(0, 2, 0.5f);
    std::cout << "contrast: wall to tile " << contrast(wall, tile) << ", wall to border "
              << contrast(wall, border) << ", bare floor to tile " << contrast(floor, tile)
              << ", to border " << contrast(floor, border) << ", seam to floor "
              << contrast(seam, floor) << "\n";
    EXPECT_GE(contrast(wall, tile), 3.0f);
    EXPECT_GE(contrast(wall, border), 2.0f);
    EXPECT_GE(contrast(floor, tile), 1.25f) << "bare floor looks like a blank tile";
    EXPECT_GE(contrast(seam, floor), 1.25f) << "the boards' seams do not show";
    EXPECT_GT(glm::length(shade(floor) - shade(border)), 0.05f) << "bare floor looks like a border";
}
