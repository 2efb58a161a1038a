// The HUD canvas. Sections: parts (panels, labels, buttons), the top bar, the help windows, the
// end and hard-level panels, the settings panel, the canvas.
// Sizes are canvas units of the 1080 x 2340 reference; a control is at least 150 units tall, about
// 57 dp on a phone of 411 dp width.
#include "content/main_final/hud_canvas.h"

#include "content/main_final/hud_icons.h"
#include "content/main_final/hud_layout.h"
#include "content/main_final/level_counter_bar.h"
#include "content/ui_parts.h"

#include <functional>

#include "flow/game_controller.h"
#include "flow/hard_level_controller.h"
#include "flow/hint_hand.h"
#include "flow/ui_buttons.h"
#include "flow/ui_controller.h"
#include "platform/core/scene.h"
#include "platform/render/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

const Color kInk = Color::fromHex("#4A3F55");
const Color kPaper = Color::fromHex("#FFFDF8");
const Color kPink = Color::fromHex("#F28DA6");
const Color kMint = Color::fromHex("#7FCBB0");
const Color kSky = Color::fromHex("#8FB8EA");
const Color kGold = Color::fromHex("#F6C445");
const Color kMuted = Color::fromHex("#CFC4BA");
// Far enough that the closed window is out of sight past any right-hand inset, also in landscape.
constexpr float kSettingsSlide = 1600.0f;

// --- parts ----------------------------------------------------------------------------------

Image& fill(Node& node, Color color) {
    auto& image = node.addComponent<Image>();
    image.color = color;
    return image;
}

// A coloured button; the click calls `onClick` while its owner lives.
Node& plainButton(Node& parent, const char* name, const UiBox& box, Color color, Component& owner,
                  std::function<void()> onClick) {
    Node& node = uiNode(parent, name, box);
    fill(node, color);
    node.addComponent<Button>().onClick.addListener(owner, std::move(onClick));
    return node;
}

Node& button(Node& parent, const char* name, const UiBox& box, Color color,
             const std::string& caption, float captionSize, Component& owner,
             std::function<void()> onClick) {
    Node& node = plainButton(parent, name, box, color, owner, std::move(onClick));
    label(fillingNode(node, "Caption"), caption, captionSize, kPaper);
    return node;
}

Image& icon(Node& parent, const char* name, std::shared_ptr<Sprite> sprite, const UiBox& box,
            Color color) {
    Image& image = fill(uiNode(parent, name, box), color);
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    return image;
}

// A square button of the top bar with an icon in its middle.
Node& iconButton(Node& bar, const char* name, float x, Color color, std::shared_ptr<Sprite> sprite,
                 Component& owner, std::function<void()> onClick) {
    Node& node = plainButton(bar, name, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {170, 170}, {x, 0}},
                             color, owner, std::move(onClick));
    icon(node, "Icon", std::move(sprite),
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 120}, {0, 0}}, kPaper);
    return node;
}

// A full-screen shade with a centred card; the card is returned.
Node& modal(Node& root, const char* name, float cardHeight) {
    Node& shade = fillingNode(root, name);
    fill(shade, kInk.withAlpha(0.5f));
    Node& card =
        uiNode(shade, "Card", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-120, cardHeight}, {0, 0}});
    fill(card, kPaper);
    return shade;
}

void cardText(Node& card, const std::string& title, const std::string& message) {
    label(uiNode(card, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {-80, 140}, {0, -60}}), title, 84,
          kInk);
    label(uiNode(card, "Message", {{0, 1}, {1, 1}, {0.5f, 1}, {-120, 260}, {0, -210}}), message, 54,
          kInk.withAlpha(0.85f));
}

UiBox cardButton(float x) {
    return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {380, 170}, {x, 70}};
}

// --- the top bar ----------------------------------------------------------------------------

// The settings button is the bar's first child: the end of a level disables it.
CanvasGroup& addTopBar(Node& root, GameController& game, UI_Buttons& settings) {
    Node& bar = uiNode(root, "Top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {-60, 190}, {0, -70}});
    auto& group = bar.addComponent<CanvasGroup>();
    iconButton(bar, "Settings", 0, kSky, HudIcons::gear(), settings,
               [&settings] { settings.openSettings(); });
    iconButton(bar, "Retry", 195, kMint, HudIcons::retry(), game, [&game] { game.ReloadLevel(); });
    // Between the buttons and the purse, clear of both, on one line.
    game.currentLVLText = label(
        uiNode(bar, "Level", {{0, 0}, {0, 1}, {0, 0.5f}, {300, 0}, {405, 0}}), "LEVEL 1", 80, kInk);
    game.currentLVLText->style.wrap = false;
    Node& purse = uiNode(bar, "Purse", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {300, 150}, {0, 0}});
    fill(purse, Color(1, 1, 1, 0.8f));
    icon(purse, "Coin", HudIcons::coin(), {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {96, 96}, {70, 0}},
         kGold);
    game.moneyText = label(uiNode(purse, "Coins", {{0, 0}, {1, 1}, {0, 0.5f}, {-150, 0}, {130, 0}}),
                           "0", 72, kInk, TextAlignment::Left);
    game.moneyText->style.wrap = false;
    return group;
}

// --- the help windows -----------------------------------------------------------------------

void addHelpButtons(Node& root, GameController& game) {
    const UiBox left{{0, 0}, {0, 0}, {0, 0}, {440, 170}, {60, 110}};
    game.openFreeDrawConfirmationWindowBtn =
        button(root, "Free draw", left, kPink, "FREE DRAW", 64, game,
               [&game] { game.openFreeDrawConfirmationWindow(); });
    const UiBox right{{1, 0}, {1, 0}, {1, 0}, {440, 170}, {-60, 110}};
    Node& skip = button(root, "Skip", right, kGold, "SKIP", 64, game,
                        [&game] { game.openSkipLevelConfirmationWindow(); });
    skip.setActive(false);
    game.skipLevelBtn = skip;
    // The hint stands where skip does: skip comes only in free-draw mode, which has no hint.
    game.hintBtn =
        button(root, "Hint", right, kSky, "HINT " + std::to_string(GameController::kHintPrice), 64,
               game, [&game] { game.askForHint(); });

    // The hand points at the free-draw button, above it.
    Image& hand = icon(root, "Hand", HudIcons::hand(),
                       {{0, 0}, {0, 0}, {0.5f, 0}, {170, 170}, {280, 300}}, kInk);
    hand.node().setActive(false);
    game.HandHelperIcon = hand.node();

    // The hint's hand: its fingertip, low in the picture, rests on the sponge.
    Image& hintHand = icon(root, "Hint hand", HudIcons::hand(),
                           {{0, 0}, {0, 0}, {0.5f, 0.15f}, {170, 170}, {0, 0}}, kInk);
    auto& strokes = hintHand.node().addComponent<HintHand>();
    strokes.canvas = *root.getComponent<Canvas>();
    hintHand.node().setActive(false);
    game.hintHand = strokes;
}

// A hidden card asking one question: a coloured button that answers yes and a "NO" that closes.
struct Question {
    const char* name;
    float height;
    std::string title;
    std::string message;
    const char* yesName;
    const char* yesCaption;
    Color yesColor;
};

Node& questionWindow(Node& root, const Question& q, GameController& game, std::function<void()> yes,
                     std::function<void()> no) {
    Node& window = modal(root, q.name, q.height);
    Node& card = *window.child(0);
    cardText(card, q.title, q.message);
    button(card, q.yesName, cardButton(-210), q.yesColor, q.yesCaption, 68, game, std::move(yes));
    button(card, "Close", cardButton(210), kMuted, "NO", 68, game, std::move(no));
    window.setActive(false);
    return window;
}

void addHelpWindows(Node& root, GameController& game) {
    game.freeDrawModeConfirmationWindow = questionWindow(
        root,
        {"Free draw window", 760, "Free draw",
         "Drag any sponge where you like for " + std::to_string(GameController::kFreeDrawPrice) +
             " coins. You can skip the level once it is on.",
         "Get", "GET", kPink},
        game, [&game] { game.clickOnGetFreeDrawBtn(); },
        [&game] { game.closeFreeDrawConfrimationWindow(); });
    game.SkipLevelConfirmationWindow = questionWindow(
        root,
        {"Skip window", 700, "Skip level", "The board is painted for you and the next level comes.",
         "Accept", "SKIP", kGold},
        game, [&game] { game.SkipLevel(); }, [&game] { game.closeSkipLevelConfrimationWindow(); });
    game.deadBoardWindow = questionWindow(
        root,
        {"Dead board window", 700, "No way out",
         "This board can no longer be finished. Start it again?", "Retry", "RETRY", kMint},
        game, [&game] { game.ReloadLevel(); }, [&game] { game.closeDeadBoardWindow(); });
}

// --- the end and hard-level panels ----------------------------------------------------------

CanvasGroup& addEndPanel(Node& root, GameController& game) {
    Node& panel = modal(root, "End panel", 640);
    cardText(*panel.child(0), "Out of moves", "Try the level again.");
    button(*panel.child(0), "Retry", cardButton(0), kMint, "RETRY", 68, game,
           [&game] { game.ReloadLevel(); });
    return panel.addComponent<CanvasGroup>();
}

CanvasGroup& addHardLevelPanel(Node& root, GameController& game,
                               Controllers::HardLevelController& hard) {
    Node& panel = modal(root, "Hard level panel", 760);
    Node& card = *panel.child(0);
    cardText(card, "Hard level", "A harder picture waits. Play it now?");
    button(card, "Play", cardButton(-210), kPink, "PLAY", 68, game,
           [&game] { game.LoadHardLevel(); });
    Node& skip = button(card, "Skip", cardButton(210), kMuted, "LATER", 68, game,
                        [&game] { game.skipBonusLevel(); });
    hard.skipBtnCanvasGroup = skip.addComponent<CanvasGroup>();
    return panel.addComponent<CanvasGroup>();
}

// Six stars under the top bar while a hard level is played; unlit they are dark grey.
CanvasGroup& addHardLevelTopBar(Node& root, Controllers::HardLevelController& hard) {
    Node& bar =
        uiNode(root, "Hard level bar", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {660, 120}, {0, -280}});
    fill(bar, Color(1, 1, 1, 0.8f));
    for (int i = 0; i < Controllers::HardLevelController::kStars; ++i) {
        const float x = 80.0f + 100.0f * static_cast<float>(i);
        hard.levelDifficultyStars.emplace_back(&icon(
            bar, "Star", HudIcons::star(), {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {90, 90}, {x, 0}},
            Controllers::HardLevelController::kUnlitStar));
    }
    auto& group = bar.addComponent<CanvasGroup>();
    bar.setActive(false);
    return group;
}

// A warm frame around the screen while a hard level is played.
CanvasGroup& addHardLevelEffect(Node& root) {
    Node& frame = fillingNode(root, "Hard level effect");
    const UiBox edges[] = {{{0, 1}, {1, 1}, {0.5f, 1}, {0, 24}, {0, 0}},
                           {{0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {0, 0}},
                           {{0, 0}, {0, 1}, {0, 0.5f}, {24, 0}, {0, 0}},
                           {{1, 0}, {1, 1}, {1, 0.5f}, {24, 0}, {0, 0}}};
    for (const UiBox& edge : edges) fill(uiNode(frame, "Edge", edge), kPink.withAlpha(0.7f));
    auto& group = frame.addComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    frame.setActive(false);
    return group;
}

// --- the settings panel ---------------------------------------------------------------------

std::shared_ptr<AnimationClip> slide(const char* name, float from, float to) {
    auto clip = std::make_shared<AnimationClip>(name, 0.3f);
    clip->addPositionKeys("", {{0.0f, {from, 0, 0}}, {0.3f, {to, 0, 0}}});
    return clip;
}

// One switch row: a caption, and an on and an off indicator over one button.
void addSwitch(Node& window, const char* name, float y, std::array<Ref<Node>, 2>& indicators,
               UI_Buttons& settings, void (UI_Buttons::*toggle)()) {
    Node& row = uiNode(window, name, {{0, 1}, {1, 1}, {0.5f, 1}, {-100, 170}, {0, y}});
    label(fillingNode(row, "Caption"), name, 64, kInk, TextAlignment::Left);
    Node& flip = uiNode(row, "Switch", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {260, 150}, {0, 0}});
    flip.addComponent<Button>().onClick.addListener(settings,
                                                    [&settings, toggle] { (settings.*toggle)(); });
    fill(flip, Color(0, 0, 0, 0));
    Node& on = fillingNode(flip, "On");
    fill(on, kMint);
    label(fillingNode(on, "Caption"), "ON", 60, kPaper);
    Node& off = fillingNode(flip, "Off");
    fill(off, kMuted);
    label(fillingNode(off, "Caption"), "OFF", 60, kPaper);
    indicators = {Ref<Node>(&on), Ref<Node>(&off)};
}

UI_Buttons& addSettingsPanel(Node& root, HudLayout& layout) {
    Node& holder = uiNode(root, "Settings", {{0, 1}, {1, 1}, {0.5f, 1}, {-60, 1020}, {0, -290}});
    // Landscape: a window at the right edge, whose slide takes it wholly out of sight.
    layout.addLandscapeBox(holder, {{1, 1}, {1, 1}, {1, 1}, {1020, 1020}, {-30, -30}});
    holder.setLocalPosition({kSettingsSlide, 0, 0});
    auto& settings = holder.addComponent<UI_Buttons>();
    fill(holder, kPaper);
    label(uiNode(holder, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {-100, 140}, {0, -40}}), "Settings",
          80, kInk, TextAlignment::Left);
    addSwitch(holder, "Sound", -200, settings.sound, settings, &UI_Buttons::toggleSound);
    addSwitch(holder, "Vibration", -400, settings.vibration, settings,
              &UI_Buttons::toggleVibrations);
    addSwitch(holder, "Reduce motion", -600, settings.reduceMotion, settings,
              &UI_Buttons::toggleReduceMotion);
    addSwitch(holder, "Colour letters", -800, settings.colourBlindAid, settings,
              &UI_Buttons::toggleColourBlindAid);
    auto& window = holder.addComponent<Animation>();
    window.playAutomatically = false;
    window.clips = {slide(UI_Buttons::kOpenClip, kSettingsSlide, 0.0f),
                    slide(UI_Buttons::kCloseClip, 0.0f, kSettingsSlide)};
    settings.settingsWindow = window;
    return settings;
}

}  // namespace

// --- the canvas -----------------------------------------------------------------------------

Node& buildHudCanvas(Scene& scene, GameController& game) {
    Node& root = scene.createNode("HUD");
    auto& canvas = root.addComponent<Canvas>();
    canvas.scaling = Canvas::Scaling::ByDensity;
    auto& hud = root.addComponent<UI_Controller>();
    auto& hard = root.addComponent<Controllers::HardLevelController>();
    auto& layout = root.addComponent<HudLayout>();
    layout.canvas = canvas;

    hud.hardLevelEffectUI = addHardLevelEffect(root);
    // The play area, empty, is what the bands leave.
    layout.playArea = uiNode(root, "Play area", HudLayout::playAreaBox(false));
    hud.hardLevelTopUI = addHardLevelTopBar(root, hard);
    addHelpButtons(root, game);
    Node& counter = addLevelCounter(root, game);
    layout.addLandscapeBox(counter, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {980, 110}, {150, -110}});
    UI_Buttons& settings = addSettingsPanel(root, layout);
    hud.topUI = addTopBar(root, game, settings);
    addHelpWindows(root, game);
    hud.endPanel = addEndPanel(root, game);
    game.endWindow = hud.endPanel;
    hud.hardLevelPanel = addHardLevelPanel(root, game, hard);

    Node& fade = fillingNode(root, "Fade");
    hud.fadeOutImage = fill(fade, kInk);
    fade.addComponent<CanvasGroup>().blocksRaycasts = false;
    ui::addStoreNotice(root);
    return root;
}
