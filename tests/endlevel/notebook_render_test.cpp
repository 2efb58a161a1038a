// The notebook page drawn off-screen: the miniature shows every tile's goal colour, and a
// white-sponge level shows the dark page.
#include "endlevel/notebook_controller.h"
#include "platform/render/graphics.h"
#include "platform/render/texture.h"
#include "scenes/main_final_fixture.h"

namespace {
// Pink and teal goals side by side.
const std::string kTwoColours =
    levelDocument(R"([[1,1,1,1,1,1],[1,101,101,102,102,1],[1,1,1,1,1,1]])",
                  R"([{"xInd":1,"yInd":1,"colorCode":101},{"xInd":1,"yInd":4,"colorCode":102}])",
                  R"([{"drawCol":"PINK","colorCode":101},{"drawCol":"TEAL","colorCode":102}])");

// A colour by its channels over the largest one, which the light's strength leaves alone.
Vec3 shade(Color c) {
    const float top = std::max({c.r, c.g, c.b, 1e-3f});
    return {c.r / top, c.g / top, c.b / top};
}

float brightness(Color c) {
    return (c.r + c.g + c.b) / 3.0f;
}

class NotebookOnScreen : public testing::Test, public MainFinalStage {
protected:
    NotebookOnScreen() : MainFinalStage(RenderMode::Offscreen) {}
    NotebookController& notebook() { return *GlobalRef::notebookControllerScript; }
    Color pixelAt(Vec3 world) {
        const auto screen = Graphics::readScreen();
        const Vec2 at = screenOf(world);
        return screen->pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // A point of the page between its ruled lines, clear of the miniature.
    Color blankPage() {
        const Node& page = notebook().node();
        return pixelAt(page.transformPoint({-1.9f, 0.1f, -2.05f}));
    }
};
}  // namespace

TEST_F(NotebookOnScreen, TheMiniatureShowsEachTilesGoalColour) {
    play(kTwoColours);
    ASSERT_NE(Graphics::readScreen(), nullptr) << "no off-screen renderer";
    engine.stepSeconds(1.0);  // past the level's fade-in
    for (const Ref<PathBlock>& block : game().pathBlocks) {
        const Node& cell = *block->targetNotebookTileTransform;
        Color goal;
        for (const auto& color : game().levelColors)
            if (color.code == block->goalColorInd) goal = color.mat->color();
        const Vec3 seen = shade(pixelAt(cell.position() - 0.05f * cell.forward()));
        EXPECT_LT(glm::distance(seen, shade(goal)), 0.08f) << "column " << block->gridPos.y;
    }
    EXPECT_GT(brightness(blankPage()), 0.85f) << "a light page";
}

TEST_F(NotebookOnScreen, AWhiteSpongeLevelShowsTheDarkPage) {
    play(levelDocument(R"([[1,1,1,1,1],[1,101,101,101,1],[1,1,1,1,1]])",
                       R"([{"xInd":1,"yInd":1,"colorCode":101}])",
                       R"([{"drawCol":"WHITE","colorCode":101}])"));
    ASSERT_NE(Graphics::readScreen(), nullptr) << "no off-screen renderer";
    engine.stepSeconds(1.0);
    EXPECT_LT(brightness(blankPage()), 0.35f);
    const Node& cell = *game().pathBlocks.front()->targetNotebookTileTransform;
    EXPECT_GT(brightness(pixelAt(cell.position() - 0.05f * cell.forward())), 0.8f)
        << "the white goal stands out on it";
}
