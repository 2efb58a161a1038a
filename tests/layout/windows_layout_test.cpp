// Every window and prompt, held upright, on a small phone and on its side: each button takes a
// finger (48 dp both ways) and each text is readable (12 sp at least) and stays inside its box.
#include "content/entry/entry_scene_setup.h"
#include "flow/entry_scene.h"
#include "flow/store_notice.h"
#include "flow/ui_buttons.h"
#include "flow/ui_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "scenes/main_final_fixture.h"
#include "services/rating_dialog.h"

namespace {
struct ScreenShape {
    // Used in the messages and, without its spaces, as the suffix of the test's name, so it must
    // be unique among the shapes.
    const char* name;
    int width, height;
    ScreenInsets insets;
};
// Each shape runs every TEST_P of the fixture, so three shapes and three tests make nine runs.
const ScreenShape kScreens[] = {
    {"phone", 1080, 2340, {0.0f, 110.0f, 0.0f, 60.0f}},
    {"small phone", 540, 1170, {}},
    {"landscape", 2340, 1080, {110.0f, 0.0f, 110.0f, 40.0f}},
};

// Climbs from the node to the root and compares addresses, so the window itself counts as being
// under itself.
bool under(const Node& node, const Node& window) {
    for (const Node* at = &node; at; at = at->parent())
        if (at == &window) return true;
    return false;
}

// Checks every visible button and text of `window`, which lies on one of the scene's canvases.
void expectReadableAndTouchable(Scene& scene, const Node& window, const std::string& where) {
    const Vec2 screen = Screen::size();
    const float dp = Screen::pixelsPerDp();
    // Counted so that a window that lays out nothing, say because it was left inactive, fails at
    // the end instead of passing with nothing checked.
    int controls = 0, texts = 0;
    for (Canvas* canvas : scene.findComponents<Canvas>()) {
        // Turns canvas units into pixels. Text is laid out in canvas units, while the limits in dp
        // are turned into pixels.
        const float scale = canvas->scaleFactor(screen);
        for (const UiElement& element : canvas->layOut(screen)) {
            const Node& node = element.graphic->node();
            if (!under(node, window)) continue;
            // A button's graphic counts only if it is a raycast target.
            if (node.getComponent<Button>() && element.graphic->raycastTarget) {
                ++controls;
                // Already in pixels, so the comparison below uses no scale, unlike the font size
                // further down.
                const Rect pixels = *canvas->pixelRect(node, screen);
                // The smaller side decides, so a wide but flat button fails. The 0.99 leaves one
                // per cent for rounding.
                EXPECT_GE(std::min(pixels.width(), pixels.height()), 48.0f * dp * 0.99f)
                    << where << ": " << node.name;
            }
            const auto* text = dynamic_cast<const Text*>(element.graphic);
            if (!text || text->text.empty()) continue;
            ++texts;
            const Rect& box = element.placement.rect;
            // The size and bounds come from the layout made for this box, so what is measured is
            // the text as laid out.
            const TextLayout layout = text->layout(box);
            EXPECT_GE(layout.fontSize * scale, 12.0f * dp * 0.99f) << where << ": " << text->text;
            // In canvas units, as both the bounds and the box are; neither is scaled here.
            constexpr float kSlack = 0.5f;
            EXPECT_TRUE(layout.bounds.min.x >= box.min.x - kSlack &&
                        layout.bounds.max.x <= box.max.x + kSlack &&
                        layout.bounds.min.y >= box.min.y - kSlack &&
                        layout.bounds.max.y <= box.max.y + kSlack)
                << where << ": \"" << text->text << "\" spills out of its box";
        }
    }
    EXPECT_GT(controls, 0) << where << " shows no button";
    EXPECT_GT(texts, 0) << where << " shows no text";
}

class WindowsOnScreen : public testing::TestWithParam<ScreenShape>, public MainFinalStage {
protected:
    // The base builds the stage at the shape's size first, and only then are the insets set.
    WindowsOnScreen() : MainFinalStage(RenderMode::Null, GetParam().width, GetParam().height) {
        Screen::setSafeArea(GetParam().insets);
    }
    // The safe area is static state of Screen and outlives the fixture, so it is put back for the
    // tests that follow.
    ~WindowsOnScreen() override { Screen::setSafeArea({}); }

    // loadScene only asks for the scene, applyPendingLoad carries the load out, and a frame is
    // stepped before a test looks at it. The active scene is fetched last so that it is the new
    // one.
    Scene& load(const char* name) {
        engine.scenes().loadScene(name);
        engine.applyPendingLoad();
        engine.step();
        return engine.activeScene();
    }
    std::string where(const std::string& window) const {
        return window + " on the " + GetParam().name;
    }
};
}  // namespace

TEST_P(WindowsOnScreen, TheStoreNoticeReadsWhole) {
    Scene& entry = load(kEntrySceneName);
    auto* notice = entry.findComponent<StoreNotice>(true);
    ASSERT_TRUE(notice && notice->panel && notice->title && notice->message);
    // The longest it says: a damaged store kept under a long name with no space to break at.
    const KeptAsideStore kept{KeptAsideStore::Reason::newer,
                              "settings.sqlite3.newer-2027-01-02T03-04-05.123Z"};
    // Both texts come from StoreNotice's own functions, so a change of wording there is measured
    // here too.
    notice->title->text = StoreNotice::titleFor(kept);
    notice->message->text = StoreNotice::messageFor(kept);
    // Done before the check, which sees only what the canvases lay out.
    notice->panel->setActive(true);
    expectReadableAndTouchable(entry, *notice->panel, where("the store notice"));
}

TEST_P(WindowsOnScreen, TheRatingPromptTakesAFinger) {
    Scene& map = load(kLevelMapSceneName);
    auto* dialog = map.findComponent<RatingDialog>(true);
    ASSERT_TRUE(dialog && dialog->panel);
    dialog->panel->setActive(true);
    expectReadableAndTouchable(map, *dialog->panel, where("the rating prompt"));
}

TEST_P(WindowsOnScreen, TheLevelScreensWindowsTakeAFingerAndRead) {
    play(borderedField(8, 7));
    GameController& g = game();
    const std::pair<const char*, Node*> windows[] = {
        {"the free-draw offer", g.freeDrawModeConfirmationWindow.get()},
        {"the skip offer", g.SkipLevelConfirmationWindow.get()},
        {"the hint's question", g.hintConfirmationWindow.get()},
        {"the dead-board offer", g.deadBoardWindow.get()},
    };
    for (const auto& [name, window] : windows) {
        ASSERT_TRUE(window) << name;
        window->setActive(true);
        expectReadableAndTouchable(engine.activeScene(), *window, where(name));
        // Closed again so that the windows are opened and measured one at a time.
        window->setActive(false);
    }
    UI_Controller& hud = *GlobalRef::uiControllerScript;
    for (const auto& [name, panel] :
         {std::pair{"the end panel", hud.endPanel.get()},
          std::pair{"the hard-level offer", hud.hardLevelPanel.get()}}) {
        ASSERT_TRUE(panel) << name;
        panel->node().setActive(true);
        // These panels have an opacity of their own besides being active, so both are set to show
        // them in full.
        panel->alpha = 1.0f;
        expectReadableAndTouchable(engine.activeScene(), panel->node(), where(name));
        panel->node().setActive(false);
    }
    UI_Buttons& settings = *engine.activeScene().findComponent<UI_Buttons>(true);
    // Opened through its own method rather than by setActive, then run for half a second, so that
    // the window is not measured in the very frame it opens.
    settings.openSettings();
    engine.stepSeconds(0.5);
    expectReadableAndTouchable(engine.activeScene(), settings.node(), where("the settings window"));
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowsOnScreen, testing::ValuesIn(kScreens),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "small phone" becomes smallphone.
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });
