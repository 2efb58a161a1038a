// The level screen's layout on every board and screen shape, read as daub replay --layout gives
// it: nothing overlaps the HUD, the board fills its share, the goal page shows every cell 2 mm
// wide, every control is 48 dp and lies in the safe area, and every text fits.
#include "content/main_final/screen_layout_report.h"
#include "endlevel/level_screen_fit.h"
#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"

namespace {

struct Box {
    float x, y, w, h;
};
Box boxOf(const Json& json) {
    return {json["x"].get<float>(), json["y"].get<float>(), json["w"].get<float>(),
            json["h"].get<float>()};
}
bool overlap(const Box& a, const Box& b) {
    constexpr float kTouch = 0.5f;
    return a.x + kTouch < b.x + b.w && b.x + kTouch < a.x + a.w && a.y + kTouch < b.y + b.h &&
           b.y + kTouch < a.y + a.h;
}
bool inside(const Box& inner, const Box& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
}

struct ScreenShape {
    const char* name;
    int width, height;
    ScreenInsets insets;
};

const ScreenShape kScreens[] = {
    {"phone", 1080, 2340, {}},
    {"small phone", 540, 1170, {}},
    {"notched phone", 1080, 2340, {0.0f, 110.0f, 0.0f, 60.0f}},
    {"tall phone", 900, 2100, {}},
    {"tablet", 1536, 2048, {}},
    {"landscape", 1170, 540, {}},
    {"notched landscape", 2340, 1080, {110.0f, 0.0f, 110.0f, 40.0f}},
};

class LayoutOnScreen : public testing::TestWithParam<ScreenShape>, public MainFinalStage {
protected:
    LayoutOnScreen() : MainFinalStage(RenderMode::Null, GetParam().width, GetParam().height) {}
};
}  // namespace

TEST_P(LayoutOnScreen, EveryBoardFitsBesideTheHudAndEveryControlCanBeTouched) {
    const ScreenShape& shape = GetParam();
    Screen::setSafeArea(shape.insets);
    const float dp = Screen::pixelsPerDp();
    const float minGoalCell = LevelScreenFit::kMinGoalCellMm / 25.4f * 160.0f * dp;
    for (int cols : {2, 4, 7, 8, 12, 14})
        for (int rows : {2, 4, 7, 12, 14}) {
            play(borderedField(cols, rows));
            engine.step();
            const Json layout = screenLayoutJson(engine.activeScene());
            const std::string where =
                std::to_string(cols) + " x " + std::to_string(rows) + " on the " + shape.name;
            const Box board = boxOf(layout["board"]);
            const Box page = boxOf(layout["page"]);
            const Box screen{0, 0, static_cast<float>(shape.width),
                             static_cast<float>(shape.height)};
            EXPECT_TRUE(inside(board, screen)) << where;
            EXPECT_TRUE(inside(page, screen)) << where;
            EXPECT_FALSE(overlap(board, page)) << where;
            const float goalCell = std::max(page.w / cols, page.h / rows);
            EXPECT_GE(goalCell, minGoalCell * 0.98f) << where << ": a goal cell is small";
            // Small boards are scaled up: on a phone held upright a board up to 8 wide, as wide
            // as deep or wider, fills the width less a margin.
            if (screen.h > 1.8f * screen.w && rows <= cols && cols <= 8) {
                EXPECT_GT(board.w, 0.85f * screen.w) << where;
            }
            for (const auto& [name, item] : layout["hud"].items()) {
                const Box control = boxOf(item);
                EXPECT_FALSE(overlap(control, board)) << where << ": " << name << " on the board";
                EXPECT_FALSE(overlap(control, page)) << where << ": " << name << " on the page";
                if (item.contains("fits")) {
                    EXPECT_TRUE(item["fits"].get<bool>()) << where << ": " << name;
                }
            }
        }
}

// Controls, read on the last board: 48 dp both ways, in the safe area, apart from each other.
TEST_P(LayoutOnScreen, ControlsAreBigEnoughInsideTheSafeAreaAndApart) {
    const ScreenShape& shape = GetParam();
    Screen::setSafeArea(shape.insets);
    const float dp = Screen::pixelsPerDp();
    play(borderedField(8, 7));
    engine.step();
    const Json hud = screenLayoutJson(engine.activeScene())["hud"];
    const Box safe = boxOf(screenLayoutJson(engine.activeScene())["safeArea"]);
    std::vector<std::pair<std::string, Box>> controls;
    for (const char* name : {"settings", "retry", "freeDraw", "hint"}) {
        ASSERT_TRUE(hud.contains(name)) << name << " on the " << shape.name;
        controls.emplace_back(name, boxOf(hud[name]));
    }
    for (const auto& [name, control] : controls) {
        EXPECT_GE(std::min(control.w, control.h), 48.0f * dp * 0.99f) << name << shape.name;
        EXPECT_TRUE(inside(control, safe)) << name << " outside the safe area, " << shape.name;
        for (const auto& [other, box] : controls)
            if (other != name) {
                const Box widened{control.x - 4 * dp, control.y - 4 * dp, control.w + 8 * dp,
                                  control.h + 8 * dp};
                EXPECT_FALSE(overlap(widened, box)) << name << " beside " << other;
            }
    }
    EXPECT_FALSE(hud.contains("title")) << "the settings window is closed at the start";
}

// With the colour letters on, every board tile carries its letter; the page carries letters only
// where they are 3 mm high. On a phone held upright with no notch band the page gets the room
// for them on boards up to 8 cells either way, and the board's letters still to paint are 3 mm
// high on boards up to 12.
TEST_P(LayoutOnScreen, ColourLettersAreThreeMillimetresHighOnTheBoardAndWhereThePageAllows) {
    const ScreenShape& shape = GetParam();
    Screen::setSafeArea(shape.insets);
    Settings::setInt(Keys::colourBlindAid, 1);
    const float mm = Screen::pixelsPerDp() * 160.0f / 25.4f;
    const bool phone = shape.height > 1.8f * shape.width && shape.insets == ScreenInsets{};
    for (int cols : {4, 8, 12, 14})
        for (int rows : {4, 8, 14}) {
            play(borderedField(cols, rows));
            engine.step();  // the marks are made in the frame after the level
            const Json letters = screenLayoutJson(engine.activeScene())["colourLetters"];
            const std::string where =
                std::to_string(cols) + " x " + std::to_string(rows) + " on the " + shape.name;
            ASSERT_TRUE(letters.is_object() && letters["board"].is_number()) << where;
            if (letters["page"].is_number()) {
                EXPECT_GE(letters["page"].get<float>(), 3.0f * mm * 0.98f) << where;
            }
            // The far rows show a little smaller in the camera's perspective.
            if (phone && cols <= 12 && rows <= 12) {
                EXPECT_GE(letters["board"].get<float>(), 3.0f * mm * 0.95f) << where;
            }
            if (phone && cols <= 8 && rows <= 8) {
                EXPECT_EQ(letters["pageShown"], cols * rows) << where;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutOnScreen, testing::ValuesIn(kScreens),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

// The numbers the HUD must hold on one line in their boxes.
TEST(TextFit, LevelNumbersCoinsAndCounterLabelsFitOnEveryScreen) {
    struct Case {
        int position;  // the stored level position: the number shown is one more
        int coins;
    };
    for (const ScreenShape& shape : {kScreens[0], kScreens[1], kScreens[5]})
        for (const Case c :
             {Case{0, 0}, Case{10, 12345}, Case{1000, 999999}, Case{99998, 9999999}}) {
            MainFinalStage stage(RenderMode::Null, shape.width, shape.height);
            Settings::setInt(Keys::IN_GAME_LVL, c.position);
            Settings::setInt(Keys::Money, c.coins);
            stage.play(borderedField(4, 4));
            stage.engine.step();
            const Json hud = screenLayoutJson(stage.engine.activeScene())["hud"];
            const std::string where = std::to_string(c.position + 1) + " and " +
                                      std::to_string(c.coins) + " on the " + shape.name;
            ASSERT_TRUE(hud.contains("level") && hud.contains("coins")) << where;
            EXPECT_EQ(hud["level"]["text"], "LEVEL " + std::to_string(c.position + 1));
            for (const char* text : {"level", "coins"})
                EXPECT_TRUE(hud[text]["fits"].get<bool>()) << text << ": " << where;
            for (const auto& [name, item] : hud.items())
                if (name.rfind("dot", 0) == 0) {
                    EXPECT_TRUE(item["fits"].get<bool>()) << where;
                }
        }
}
