// The HUD canvas. Sections: parts (panels, labels, buttons), the top bar, the help windows, the
// end and hard-level panels, the settings panel, the canvas.
// Sizes are canvas units of the 1080 x 2340 reference; a control is at least 150 units tall, about
// 57 dp on a phone of 411 dp width.
#include "content/main_final/hud_canvas.h"

#include "content/main_final/hard_level_bar.h"
#include "content/main_final/hud_icons.h"
#include "content/main_final/hud_layout.h"
#include "content/main_final/level_counter_bar.h"
#include "content/main_final/level_done.h"
#include "content/main_final/unseen_groups.h"
#include "content/ui_parts.h"

#include <functional>

#include "flow/game_controller.h"
#include "flow/hard_level_controller.h"
#include "flow/hint_hand.h"
#include "flow/ui_buttons.h"
#include "flow/ui_controller.h"
#include "platform/core/scene.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "util/display_fade.h"
#include "util/effects/set_random_rotation.h"

namespace {

const Color kInk = Color::fromHex("#4A3F55");
const Color kPaper = Color::fromHex("#FFFDF8");
const Color kPink = Color::fromHex("#F28DA6");
const Color kMint = Color::fromHex("#7FCBB0");
const Color kSky = Color::fromHex("#8FB8EA");
const Color kGold = Color::fromHex("#F6C445");
const Color kMuted = Color::fromHex("#CFC4BA");
const Color kDeepGold = Color::fromHex("#B87400");  // gold that reads on the pale page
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
    // The callers' lambdas capture `game` or `settings` by reference, so the owner passed here
    // must be the very object the lambda captures; with another owner the click could outlive what
    // it calls.
    node.addComponent<Button>().onClick.addListener(owner, std::move(onClick));
    return node;
}

Node& button(Node& parent, const char* name, const UiBox& box, Color color,
             const std::string& caption, float captionSize, Component& owner,
             std::function<void()> onClick) {
    // The node comes back so that a caller can hide the button, as for skip, or give it a
    // CanvasGroup of its own.
    Node& node = plainButton(parent, name, box, color, owner, std::move(onClick));
    label(fillingNode(node, "Caption"), caption, captionSize, kPaper);
    return node;
}

Image& icon(Node& parent, const char* name, std::shared_ptr<Sprite> sprite, const UiBox& box,
            Color color) {
    Image& image = fill(uiNode(parent, name, box), color);
    image.sprite = std::move(sprite);
    // An icon lies over other controls, so it must let the tap through to the button beneath it.
    image.raycastTarget = false;
    return image;
}

// A square button of the top bar with an icon in its middle.
Node& iconButton(Node& bar, const char* name, float x, Color color, std::shared_ptr<Sprite> sprite,
                 Component& owner, std::function<void()> onClick) {
    // The pivot is at the left edge, so `x` is where the button begins: at 0 and 195 two buttons
    // of 170 leave 25 between them.
    Node& node = plainButton(bar, name, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {170, 170}, {x, 0}},
                             color, owner, std::move(onClick));
    icon(node, "Icon", std::move(sprite),
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 120}, {0, 0}}, kPaper);
    return node;
}

// A full-screen shade with a centred card; the card is returned.
Node& modal(Node& root, const char* name, float cardHeight) {
    Node& shade = shadeNode(root, name);
    fill(shade, kInk.withAlpha(0.5f));
    Node& card =
        uiNode(shade, "Card", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-120, cardHeight}, {0, 0}});
    fill(card, kPaper);
    return shade;
}

void cardText(Node& card, const std::string& title, const std::string& message) {
    // Measured down from the card's top, the title takes 60 to 200 and the message 210 to 470. In
    // a card 760 tall the buttons begin at 760 - 240 = 520, which leaves 50 under the message.
    label(uiNode(card, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {-80, 140}, {0, -60}}), title, 84,
          kInk);
    label(uiNode(card, "Message", {{0, 1}, {1, 1}, {0.5f, 1}, {-120, 260}, {0, -210}}), message, 54,
          kInk.withAlpha(0.85f));
}

UiBox cardButton(float x) {
    // `x` moves the button's centre from the card's middle. A pair at -210 and 210 spans -400 to
    // -20 and 20 to 400, inside a card that reaches 480 to either side; a single button uses 0.
    return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {380, 170}, {x, 70}};
}

// --- the top bar ---------------------------------------------------------------------------

// A coin and the count beside it on a pale card; the count is returned.
Text& addPurse(Node& parent, const UiBox& box, float textSize) {
    Node& purse = uiNode(parent, "Purse", box);
    fill(purse, Color(1, 1, 1, 0.85f));
    icon(purse, "Coin", HudIcons::coin(), {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {96, 96}, {70, 0}},
         kGold);
    Text& coins = label(uiNode(purse, "Coins", {{0, 0}, {1, 1}, {0, 0.5f}, {-150, 0}, {130, 0}}),
                        "0", textSize, kInk, TextAlignment::Left);
    coins.style.wrap = false;
    return coins;
}

struct BarLabels {
    Text& caption;
    Text& coins;
};

const UiBox kTopBarBox{{0, 1}, {1, 1}, {0.5f, 1}, {-60, 190}, {0, -70}};

// The bar's row: settings, retry, the level caption and the purse. The settings button is the
// first child: the end of a level disables it.
BarLabels addBarRow(Node& bar, GameController& game, UI_Buttons& settings) {
    iconButton(bar, "Settings", 0, kSky, HudIcons::gear(), settings,
               [&settings] { settings.openSettings(); });
    iconButton(bar, "Retry", 195, kMint, HudIcons::retry(), game, [&game] { game.ReloadLevel(); });
    // Between the buttons and the purse, clear of both, on one line.
    Text& caption = label(uiNode(bar, "Level", {{0, 0}, {0, 1}, {0, 0.5f}, {300, 0}, {405, 0}}),
                          "LEVEL 1", 80, kInk);
    caption.style.wrap = false;
    Text& coins = addPurse(bar, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {300, 150}, {0, 0}}, 72);
    return {caption, coins};
}

CanvasGroup& addTopBar(Node& root, GameController& game, UI_Buttons& settings) {
    Node& bar = uiNode(root, "Top bar", kTopBarBox);
    auto& group = bar.addComponent<CanvasGroup>();
    const BarLabels labels = addBarRow(bar, game, settings);
    game.currentLVLText = labels.caption;
    game.moneyText = labels.coins;
    return group;
}

// --- the help windows -----------------------------------------------------------------------

const UiBox kHandOverFreeDraw{{0, 0}, {0, 0}, {0.5f, 0}, {170, 170}, {280, 300}};
const UiBox kHandOverSkip{{1, 0}, {1, 0}, {0.5f, 0}, {170, 170}, {-280, 300}};

// The help hand, placed as it shows: above SKIP in free-draw mode, else above FREE DRAW.
class HandOverHelp : public Component {
public:
    Ref<Node> skipButton;
    void onEnable() override {
        placeUi(node(), skipButton && skipButton->activeSelf() ? kHandOverSkip : kHandOverFreeDraw);
    }
};

// An animator whose trigger "Trigger" pulses its node three times, then rests.
Animator& addPulse(Node& node) {
    auto pulse = std::make_shared<AnimationClip>("Pulse", 1.2f);
    std::vector<std::pair<float, Vec3>> keys;
    for (int beat = 0; beat < 3; ++beat) {
        keys.emplace_back(0.4f * static_cast<float>(beat), Vec3(1.0f));
        keys.emplace_back(0.4f * static_cast<float>(beat) + 0.2f, Vec3(1.12f));
    }
    keys.emplace_back(1.2f, Vec3(1.0f));
    pulse->addScaleKeys("", keys);
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Rest", nullptr, ""}, {"Hint", pulse, "Rest"}};
    controller->transitions = {{"", GameController::kHintTrigger, "Hint"}};
    auto& animator = node.addComponent<Animator>();
    animator.controller = controller;
    return animator;
}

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
               game, [&game] { game.pressHint(); });

    // The free-draw hint pulses the button; the hand points at whichever help button shows.
    game.freeDrawAnimator = addPulse(*game.openFreeDrawConfirmationWindowBtn);
    Image& hand = icon(root, "Hand", HudIcons::hand(), kHandOverFreeDraw, kInk);
    auto& pointing = hand.node().addComponent<HandOverHelp>();
    pointing.skipButton = skip;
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
    // The texts are owned strings because the free-draw message is put together at run time with
    // the price in it; the pointer members are given literals.
    std::string title;
    std::string message;
    const char* yesName;
    const char* yesCaption;
    Color yesColor;
};

// Neither button closes the window by itself. That is left to the `yes` and `no` callbacks, so a
// new question needs callbacks that deal with the open window too.
Node& questionWindow(Node& root, const Question& q, GameController& game, std::function<void()> yes,
                     std::function<void()> no) {
    Node& window = modal(root, q.name, q.height);
    Node& card = *window.child(0);
    cardText(card, q.title, q.message);
    button(card, q.yesName, cardButton(-210), q.yesColor, q.yesCaption, 68, game, std::move(yes));
    button(card, "Close", cardButton(210), kMuted, "NO", 68, game, std::move(no));
    // Hidden only once it is complete; the caller stores the returned node in the GameController,
    // which needs it to show the window again.
    window.setActive(false);
    return window;
}

// Asks before a hint's price is taken, with a box to tick for "don't ask again".
Node& addHintConfirmation(Node& root, GameController& game) {
    auto askNextTime = std::make_shared<bool>(true);
    Node& window = questionWindow(
        root,
        {"Hint window", 960, "Hint",
         "Show the next swipe for " + std::to_string(GameController::kHintPrice) + " coins?",
         "Show", "SHOW", kSky},
        game, [&game, askNextTime] { game.confirmHint(*askNextTime); },
        [&game] { game.closeHintConfirmation(); });
    Node& card = *window.child(0);
    Node& row = uiNode(card, "Don't ask again", {{0, 0}, {1, 0}, {0.5f, 0}, {-120, 150}, {0, 300}});
    Node& box = plainButton(row, "Box", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {150, 150}, {0, 0}},
                            kMuted, game, [] {});
    Node& tick = uiNode(box, "Tick", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {90, 90}, {0, 0}});
    fill(tick, kMint).raycastTarget = false;
    tick.setActive(false);
    box.getComponent<Button>()->onClick.addListener(game, [askNextTime, ticked = Ref<Node>(&tick)] {
        *askNextTime = !*askNextTime;
        if (ticked) ticked->setActive(!*askNextTime);
    });
    label(uiNode(row, "Caption", {{0, 0}, {1, 1}, {0, 0.5f}, {-180, 0}, {180, 0}}),
          "Don't ask again", 60, kInk, TextAlignment::Left);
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
    game.hintConfirmationWindow = addHintConfirmation(root, game);
    game.deadBoardWindow = questionWindow(
        root,
        {"Dead board window", 700, "No way out",
         "This board can no longer be finished. Start it again?", "Retry", "RETRY", kMint},
        game, [&game] { game.ReloadLevel(); }, [&game] { game.closeDeadBoardWindow(); });
}

// --- the end and hard-level panels ----------------------------------------------------------

CanvasGroup& addEndPanel(Node& root, GameController& game) {
    // Unlike the question windows, this panel is not deactivated here. Its CanvasGroup is
    // returned, and showing or hiding it is up to the controllers that receive it.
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
    // Skip has a group of its own besides the panel's, so the hard-level controller can change
    // this one button while the card and PLAY stay as they are.
    hard.skipBtnCanvasGroup = skip.addComponent<CanvasGroup>();
    return panel.addComponent<CanvasGroup>();
}

// On a hard level, in place of the top bar: its row again, with six stars under the level
// caption; unlit they are dark grey.
CanvasGroup& addHardLevelTopBar(Node& root, GameController& game, UI_Buttons& settings,
                                Controllers::HardLevelController& hard) {
    Node& holder = fillingNode(root, "Hard level bar");
    auto& group = holder.addComponent<CanvasGroup>();
    Node& bar = uiNode(holder, "Bar", kTopBarBox);
    fill(bar, kPink.withAlpha(0.3f)).raycastTarget = false;
    const BarLabels labels = addBarRow(bar, game, settings);
    placeUi(labels.caption.node(), {{0, 1}, {0, 1}, {0, 1}, {300, 110}, {405, -10}});
    // On the canvas root: the bar itself starts hidden.
    auto& shower = root.addComponent<HardLevelBar>();
    shower.caption = labels.caption;
    shower.coins = labels.coins;
    Node& stars = uiNode(bar, "Stars", {{0, 0}, {0, 0}, {0, 0}, {300, 60}, {405, 15}});
    for (int i = 0; i < Controllers::HardLevelController::kStars; ++i) {
        const float x = 25.0f + 50.0f * static_cast<float>(i);
        hard.levelDifficultyStars.emplace_back(&icon(
            stars, "Star", HudIcons::star(), {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {48, 48}, {x, 0}},
            Controllers::HardLevelController::kUnlitStar));
    }
    holder.setActive(false);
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
    // The edges lie over the rim of the play area; without this they could catch touches meant for
    // what is under them.
    group.blocksRaycasts = false;
    frame.setActive(false);
    return group;
}

constexpr float kDoneLean = 6.0f;  // degrees

// The moment a level is done, low on the screen where the board was, clear of the page the end
// camera draws near: the word, the purse and the win's coins, which fly up into it. It takes no
// touch: a touch then belongs to the game.
Node& addLevelDone(Node& root, HudLayout& layout) {
    Node& panel = fillingNode(root, "Level done");
    panel.addComponent<CanvasGroup>().blocksRaycasts = false;
    // In a landscape screen all three stand in the left band, clear of the page and the board.
    Node& word = uiNode(panel, "Done", {{0, 0}, {1, 0}, {0.5f, 0}, {-120, 200}, {0, 480}});
    label(word, "DONE!", 160, kInk);
    // A stamp's lean, drawn anew each win; small enough that the word keeps its box.
    auto& lean = word.addComponent<SetRandomRotation>();
    lean.Z = true;
    lean.zRotMin = -kDoneLean;
    lean.zRotMax = kDoneLean;
    layout.addLandscapeBox(word, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {480, 200}, {30, 170}});
    Text& coins = addPurse(panel, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {440, 150}, {0, 300}}, 80);
    Node& purse = *coins.node().parent();
    layout.addLandscapeBox(purse, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {440, 150}, {50, -20}});
    Text& reward =
        label(uiNode(panel, "Reward", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {400, 140}, {0, 100}}),
              "+300", 120, kDeepGold);
    reward.style.wrap = false;
    // The same anchors as the purse's: the flight runs between their positions.
    layout.addLandscapeBox(reward.node(),
                           {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {400, 140}, {70, -200}});
    auto& moment = panel.addComponent<LevelDone>();
    moment.coins = coins;
    moment.reward = reward;
    moment.purse = purse;
    panel.setActive(false);
    return panel;
}

// --- the settings panel ---------------------------------------------------------------------

std::shared_ptr<AnimationClip> slide(const char* name, float from, float to) {
    // The clip's length and its last key are both 0.3 and must change together. The empty path
    // means the node that holds the Animation, so the clip has to be played from the panel's own
    // node.
    auto clip = std::make_shared<AnimationClip>(name, 0.3f);
    clip->addPositionKeys("", {{0.0f, {from, 0, 0}}, {0.3f, {to, 0, 0}}});
    return clip;
}

// One switch row: a caption, and an on and an off indicator over one button.
void addSwitch(Node& window, const char* name, float y, std::array<Ref<Node>, 2>& indicators,
               UI_Buttons& settings, void (UI_Buttons::*toggle)()) {
    Node& row = uiNode(window, name, {{0, 1}, {1, 1}, {0.5f, 1}, {-100, 150}, {0, y}});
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
    Node& holder = uiNode(root, "Settings", {{0, 1}, {1, 1}, {0.5f, 1}, {-60, 960}, {0, -290}});
    // Landscape: a window to the right, beside the purse, whose slide takes it wholly out of sight.
    layout.addLandscapeBox(holder, {{1, 1}, {1, 1}, {1, 1}, {1020, 960}, {-360, -30}});
    holder.setLocalPosition({kSettingsSlide, 0, 0});
    auto& settings = holder.addComponent<UI_Buttons>();
    fill(holder, kPaper);
    label(uiNode(holder, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {-100, 140}, {0, -40}}), "Settings",
          80, kInk, TextAlignment::Left);
    addSwitch(holder, "Sound", -160, settings.sound, settings, &UI_Buttons::toggleSound);
    addSwitch(holder, "Music", -315, settings.music, settings, &UI_Buttons::toggleMusic);
    addSwitch(holder, "Vibration", -470, settings.vibration, settings,
              &UI_Buttons::toggleVibrations);
    addSwitch(holder, "Reduce motion", -625, settings.reduceMotion, settings,
              &UI_Buttons::toggleReduceMotion);
    addSwitch(holder, "Colour letters", -780, settings.colourBlindAid, settings,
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
    addHelpButtons(root, game);
    Node& counter = addLevelCounter(root, game);
    layout.addLandscapeBox(counter, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {980, 110}, {150, -110}});
    UI_Buttons& settings = addSettingsPanel(root, layout);
    hud.hardLevelTopUI = addHardLevelTopBar(root, game, settings, hard);
    hud.topUI = addTopBar(root, game, settings);
    addHelpWindows(root, game);
    hud.endPanel = addEndPanel(root, game);
    game.endWindow = hud.endPanel;
    hud.hardLevelPanel = addHardLevelPanel(root, game, hard);
    hud.levelDonePanel = addLevelDone(root, layout);

    // Every group a fade can take out of sight.
    auto& unseen = root.addComponent<UnseenGroups>();
    unseen.groups = {hud.topUI, hud.hardLevelTopUI, hud.endPanel, hud.hardLevelPanel,
                     hard.skipBtnCanvasGroup};

    Node& fade = shadeNode(root, "Fade");
    // With reduced motion a change of level passes through the page's colour, not a dark one.
    hud.fadeOutImage = fill(fade, DisplayFade::reduceMotion() ? kPaper : kInk);
    fade.addComponent<CanvasGroup>().blocksRaycasts = false;
    ui::addStoreNotice(root);
    return root;
}
