// The final moment as the win plays it: a staircase of multiplier blocks, 1X to 3X, rises in front
// of the board (beside it on a screen on its side), in sight, and the sweep bursts them in turn
// and flashes the cage around the board; with reduced motion the blocks stand still and nothing
// bursts or flashes. The done word leans as a stamp would, and the bonus level wears its indicator.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "content/main_final/final_moment_stage.h"
#include "endlevel/cage_side_controller.h"
#include "endlevel/final_moment_block.h"
#include "endlevel/final_moment_generator.h"
#include "flow/ui_controller.h"
#include "platform/math/rotation.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/render/vignette.h"
#include "platform/ui/text.h"
#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"
#include "util/effects/test.h"

namespace {

const std::string kOneRow = levelDocument(R"([[1,1,1,1,1],[1,101,101,101,1],[1,1,1,1,1]])",
                                          R"([{"xInd":1,"yInd":1,"colorCode":101}])");

struct Motion {
    const char* name;
    bool reduced;
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};

class FinalMomentScene : public testing::TestWithParam<Motion>, public MainFinalStage {
protected:
    FinalMomentScene() : MainFinalStage(RenderMode::Null, GetParam().width, GetParam().height) {}
    void SetUp() override {
        ASSERT_EQ(startFailure, "");
        Settings::setInt(Keys::IN_GAME_LVL, 3);
        Settings::setInt(Keys::reduceMotion, GetParam().reduced ? 1 : 0);
        play(kOneRow);
        engine.stepSeconds(0.3);
    }
    FinalMomentStage& stage() { return *engine.activeScene().findComponent<FinalMomentStage>(); }
    std::vector<FinalMomentBlock*> blocks() {
        return stage().generator->node().getComponentsInChildren<FinalMomentBlock>();
    }
};

void PrintTo(const Motion& motion, std::ostream* out) {
    *out << motion.name;
}

TEST_P(FinalMomentScene, TheWinRaisesTheStairAndTheSweepBurstsItAndFlashesTheCage) {
    EXPECT_TRUE(blocks().empty()) << "nothing before the win";
    swipeSponge(0, MOVE_DIRECTION::RIGHT);
    ASSERT_TRUE(stepUntil([this] { return game().gameOver; }));

    engine.stepFrames(3);  // the row is built and labelled
    const std::vector<FinalMomentBlock*> row = blocks();
    ASSERT_EQ(row.size(), 5u);
    const char* labels[] = {"1X", "1.5X", "2X", "2.5X", "3X"};
    for (size_t k = 0; k < row.size(); ++k) {
        EXPECT_EQ(row[k]->textMultiplier->text, labels[k]);
        const Node& body = *row[k]->meshRenderer->node().parent();
        EXPECT_FLOAT_EQ(body.localScale().y, FinalMomentStage::kStepHeight * (k + 1.0f));
        EXPECT_GT(row[k]->textMultiplier->node().position().y, body.localScale().y)
            << "the label lies on its block's top";
        const Vec3 label =
            Camera::main()->worldToScreenPoint(row[k]->textMultiplier->node().position());
        EXPECT_TRUE(label.x > 0 && label.y > 0 && label.x < GetParam().width &&
                    label.y < GetParam().height)
            << labels[k] << " is off the screen at " << label.x << ", " << label.y << ", "
            << label.z;
    }

    // Until the sweep is done, or the next level comes (sooner with reduced motion).
    std::map<const FinalMomentBlock*, int> burstFrame;
    std::map<const Node*, float> brightest;
    const Scene* won = &engine.activeScene();
    for (int frame = 0; frame < 90 && &engine.activeScene() == won; ++frame) {
        for (const FinalMomentBlock* block : row)
            if (block->particleSystem->isPlaying() && !burstFrame.contains(block))
                burstFrame[block] = frame;
        for (const Ref<Node>& side : stage().cageSides) {
            const auto* renderer = side->getComponent<MeshRenderer>();
            brightest[side.get()] =
                std::max(brightest[side.get()], renderer->sharedMaterial()->color().a);
        }
        engine.step();
    }
    if (GetParam().reduced) {
        EXPECT_TRUE(burstFrame.empty()) << "no burst with reduced motion";
        for (const auto& [side, alpha] : brightest) EXPECT_EQ(alpha, 0.0f) << "no flash";
        return;
    }
    ASSERT_EQ(burstFrame.size(), row.size()) << "every block bursts";
    for (size_t k = 1; k < row.size(); ++k)
        EXPECT_GT(burstFrame[row[k]], burstFrame[row[k - 1]]) << "from the first, in turn";
    for (const auto& [side, alpha] : brightest)
        EXPECT_NEAR(alpha, CageSideController::kFlashAlpha, 0.05f) << "every side flashed";
    ASSERT_EQ(&engine.activeScene(), won);
    for (const Ref<Node>& side : stage().cageSides)
        EXPECT_EQ(side->getComponent<MeshRenderer>()->sharedMaterial()->color().a, 0.0f)
            << "and is clear again";
}

INSTANTIATE_TEST_SUITE_P(Motions, FinalMomentScene,
                         testing::Values(Motion{"Full", false}, Motion{"Reduced", true},
                                         Motion{"OnItsSide", false, 2340, 1080}),
                         [](const testing::TestParamInfo<Motion>& info) {
                             return std::string(info.param.name);
                         });

// The word of the done moment leans a little, as a stamp would, and differently from win to win.
TEST(DoneMoment, TheWordLeansALittleEachWin) {
    MainFinalStage stage;
    ASSERT_EQ(stage.startFailure, "");
    std::set<float> leans;
    for (int win = 0; win < 3; ++win) {
        Settings::setInt(Keys::IN_GAME_LVL, 3);
        stage.play(kOneRow);
        stage.engine.step();
        stage.game().SkipLevel();
        Node& done = *GlobalRef::uiControllerScript->levelDonePanel;
        ASSERT_TRUE(stage.stepUntil([&] { return done.activeSelf(); }));
        stage.engine.step();
        const Vec3 angles = math::eulerAngles(done.findChild("Done")->localRotation());
        const float lean = angles.z > 180.0f ? angles.z - 360.0f : angles.z;
        EXPECT_LE(std::abs(lean), 6.0f + 1e-3f);
        leans.insert(lean);
    }
    EXPECT_GT(leans.size(), 1u);
}

// The hard slot is played as the bonus level: it says so, in gold, at no charge, on rippled water.
TEST(BonusLevel, WearsItsIndicatorAtNoCharge) {
    MainFinalStage stage;
    ASSERT_EQ(stage.startFailure, "");
    for (const int position : {3, 9}) {
        SCOPED_TRACE(position);
        Settings::setInt(Keys::IN_GAME_LVL, position);
        Settings::setInt(Keys::Money, 500);
        stage.play(kOneRow);
        stage.engine.stepSeconds(0.3);
        const GameController& game = stage.game();
        const bool bonus = position == 9;
        EXPECT_EQ(game.isBonusLevel, bonus);
        EXPECT_EQ(game.currentLVLText->text == "BONUS", bonus);
        EXPECT_EQ(game.levelCircles->activeSelf(), !bonus);
        EXPECT_EQ(game.volume->enabled(), bonus) << "the gold vignette";
        const Material* water = game.floorMeshRenderer->sharedMaterial();
        EXPECT_EQ(water && water->color() == game.floorBonusMaterial->color(), bonus)
            << "the gold water";
        if (bonus && water) {
            EXPECT_EQ(water->getFloat("tilingFactor"), ::Test::kTilingFactor) << "rippled";
        }
        EXPECT_EQ(Settings::getInt(Keys::Money, 0), 500) << "the indicator costs nothing";
    }
}

}  // namespace
