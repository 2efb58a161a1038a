// A window's shade covers the board: a swipe that starts on it, even right over a sponge, is the
// window's and moves no sponge, while the same swipe with no window open paints the row.
#include <functional>

#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"

namespace {

// Tall, so that the sponge in the top row stands clear of a window's card.
const std::string kField = borderedField(4, 8);

struct Modal {
    const char* name;
    std::function<void(GameController&)> open;  // nothing: no window, the swipe paints
};

const Modal kModals[] = {
    {"NoWindow", nullptr},
    {"FreeDrawWindow", [](GameController& game) { game.openFreeDrawConfirmationWindow(); }},
    {"SkipWindow", [](GameController& game) { game.openSkipLevelConfirmationWindow(); }},
    {"HintWindow", [](GameController& game) { game.pressHint(); }},
    {"DeadBoardWindow", [](GameController& game) { game.deadBoardWindow->setActive(true); }},
};

class ModalShade : public testing::TestWithParam<Modal>, public MainFinalStage {};

void PrintTo(const Modal& modal, std::ostream* out) {
    *out << modal.name;
}

TEST_P(ModalShade, ASwipeOnTheShadePaintsNothing) {
    ASSERT_EQ(startFailure, "");
    Settings::setInt(Keys::IN_GAME_LVL, 3);
    Settings::setInt(Keys::Money, 500);
    play(kField);
    engine.stepSeconds(0.5);
    const Modal& modal = GetParam();
    if (modal.open) {
        modal.open(game());
        engine.step();
    }
    const Vec3 before = position(0);
    swipeSponge(0, MOVE_DIRECTION::RIGHT);
    ASSERT_TRUE(settle());
    if (!modal.open) {
        EXPECT_NE(position(0), before) << "the swipe is a real one";
        EXPECT_TRUE(tile(1, 2).isCorrect());
        return;
    }
    EXPECT_EQ(position(0), before) << "the sponge moved under the " << modal.name;
    EXPECT_FALSE(tile(1, 2).isCorrect()) << "a tile was painted under the " << modal.name;
}

INSTANTIATE_TEST_SUITE_P(Windows, ModalShade, testing::ValuesIn(kModals),
                         [](const testing::TestParamInfo<Modal>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
