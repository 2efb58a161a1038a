// Every control of the HUD pressed in each state of the level screen: only the controls the player
// sees act; a press on a faded or covered one reaches no control, or the visible one above it.
#include <functional>
#include <set>

#include "flow/ui_buttons.h"
#include "flow/ui_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"

namespace {

// Presses each reachable button of the HUD in each state and compares the controls that answered
// with the state's own list. Paths under the canvas tie the two together: pathOf() makes them from
// the scene, and kStates spells them out. Stage::enter() plays the level anew before each press,
// so no press works on what an earlier one left behind.
const std::string kOneRow = levelDocument(R"([[1,1,1,1,1],[1,101,101,101,1],[1,1,1,1,1]])",
                                          R"([{"xInd":1,"yInd":1,"colorCode":101}])");

struct HudState {
    const char* name;
    int level;  // "IN_GAME_LVL": 9 is a hard slot
    // Called once the level has been running for half a second; brings it from there into the
    // state.
    std::function<void(MainFinalStage&)> enter;
    std::set<std::string> acting;  // the controls that answer, by their path under the canvas
};

std::string pathOf(const Node& node) {
    std::string path = node.name;
    // Stops short of the topmost node, so the canvas is left out: Settings under Top bar gives
    // "Top bar/Settings".
    for (const Node* at = node.parent(); at && at->parent(); at = at->parent())
        path = at->name + "/" + path;
    return path;
}

// Defined above kStates, which copies these sets while the file's globals are being initialised,
// in order of definition.
const std::set<std::string> kPlaying = {"Top bar/Settings", "Top bar/Retry", "Free draw", "Hint"};
const std::set<std::string> kSwitches = {
    "Settings/Sound/Switch", "Settings/Music/Switch", "Settings/Vibration/Switch",
    "Settings/Reduce motion/Switch", "Settings/Colour letters/Switch"};

// Takes the first set by value, so the shared sets stay as they are.
std::set<std::string> with(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

void openSettings(MainFinalStage& stage) {
    stage.click(*stage.engine.activeScene().findNode("Top bar")->findChild("Settings"));
    stage.engine.stepSeconds(0.5);
}

// An empty set means that no press may reach a control. Open settings add their switches to the
// level's controls, while the free-draw window leaves only its own two. The hard level has its own
// bar and no Hint.
const HudState kStates[] = {
    {"Playing", 3, [](MainFinalStage&) {}, kPlaying},
    {"HardLevel",
     9,
     [](MainFinalStage&) {},
     {"Hard level bar/Bar/Settings", "Hard level bar/Bar/Retry", "Free draw"}},
    {"EndSequence",
     3,
     [](MainFinalStage& stage) {
         stage.game().SkipLevel();
         stage.engine.stepSeconds(1.0);
     },
     {}},
    {"HardLevelEndSequence",
     9,
     [](MainFinalStage& stage) {
         stage.game().SkipLevel();
         stage.engine.stepSeconds(1.0);
     },
     {}},
    {"FreeDrawWindowOpen",
     3,
     [](MainFinalStage& stage) { stage.click(*stage.game().openFreeDrawConfirmationWindowBtn); },
     {"Free draw window/Card/Get", "Free draw window/Card/Close"}},
    {"SettingsOpen", 3, openSettings, with(kPlaying, kSwitches)},
    {"HardLevelSettingsOpen", 9, openSettings,
     with({"Hard level bar/Bar/Settings", "Hard level bar/Bar/Retry", "Free draw"}, kSwitches)},
};

class HiddenControls : public testing::TestWithParam<HudState> {};

// Lets a failing test show the state's name instead of the raw bytes of the struct.
void PrintTo(const HudState& state, std::ostream* out) {
    *out << state.name;
}

class Stage : public MainFinalStage {
public:
    // Clearing comes first, as it would wipe the level and coins too, and it drops the retries an
    // earlier press may have stored. The state's own step comes last, because it acts on the
    // running level.
    void enter(const HudState& state) {
        Settings::deleteAll();
        Settings::setInt(Keys::IN_GAME_LVL, state.level);
        Settings::setInt(Keys::Money, 400);
        play(kOneRow);
        engine.stepSeconds(0.5);
        state.enter(*this);
    }
    // Looked up on each call, since enter() plays the level again.
    Node& hud() { return GlobalRef::uiControllerScript->node(); }
    // Every button in the canvas that a finger can reach, seen or not: in the scene's tree and
    // with its centre on the screen.
    std::vector<Button*> buttons() {
        std::vector<Button*> found;
        for (Button* button : hud().getComponentsInChildren<Button>()) {
            if (!button->node().activeInHierarchy()) continue;
            const Vec2 at = screenPointOf(button->node());
            // The far edges are excluded: on a screen 1080 wide, a centre at x = 1080 is off it.
            if (at.x >= 0 && at.y >= 0 && at.x < Screen::size().x && at.y < Screen::size().y)
                found.push_back(button);
        }
        return found;
    }
    // Presses `control` as a finger would; answers the paths of the controls that acted.
    std::vector<std::string> press(const std::string& control) {
        // Listens on every reachable button, not just the pressed one, so a press that lands on a
        // control above is recorded under that control's path. The listeners stay on the buttons
        // and write to this call's list, so enter the state again before another press.
        std::vector<std::string> acted;
        Button* pressed = nullptr;
        for (Button* button : buttons()) {
            const std::string path = pathOf(button->node());
            if (path == control) pressed = button;
            button->onClick.addListener(game(), [&acted, path] { acted.push_back(path); });
        }
        // Paths are collected in one run of the level and looked up in another, so a control may
        // be absent; that fails the test instead of following a null pointer.
        if (!pressed) {
            ADD_FAILURE() << control << " is not in the scene";
            return acted;
        }
        click(pressed->node());
        return acted;
    }
};

TEST_P(HiddenControls, OnlyTheControlsThePlayerSeesAct) {
    const HudState& state = GetParam();
    Stage stage;
    ASSERT_EQ(stage.startFailure, "");
    stage.enter(state);
    std::vector<std::string> controls;
    // Paths are kept, not Button pointers, because the loop below plays the level again for each
    // control.
    for (Button* button : stage.buttons()) controls.push_back(pathOf(button->node()));
    // Without this check a control missing from the scene would never be pressed, and the test
    // would pass.
    for (const std::string& acting : state.acting)
        EXPECT_NE(std::find(controls.begin(), controls.end(), acting), controls.end())
            << acting << " is missing";

    for (const std::string& control : controls) {
        stage.enter(state);
        // Read after enter(), which clears the settings.
        const int retries = Settings::getInt(Keys::RETRIES, 0);
        const std::vector<std::string> acted = stage.press(control);
        if (state.acting.contains(control)) {
            // Comparing whole lists also fails a control that answers twice, or together with
            // another.
            EXPECT_EQ(acted, std::vector<std::string>{control}) << control << " does not answer";
            continue;
        }
        for (const std::string& answered : acted)
            EXPECT_TRUE(state.acting.contains(answered))
                << "a press on the unseen " << control << " reached " << answered;
        // When a visible control took the press, the count may rightly change, for instance
        // through Retry; it must stand still only when nothing answered.
        if (acted.empty()) {
            EXPECT_EQ(Settings::getInt(Keys::RETRIES, 0), retries) << "the unseen " << control;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Hud, HiddenControls, testing::ValuesIn(kStates),
                         [](const testing::TestParamInfo<HudState>& info) {
                             // Becomes part of the test's name, so it must be unique and hold no
                             // spaces.
                             return std::string(info.param.name);
                         });

}  // namespace
