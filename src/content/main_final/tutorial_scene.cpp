// The tutorial scene: the game scene with the tutorial level, its steps read from the level's
// sequence file (the one source the pack's checks also read), an arrow on the board for each step
// and a caption for each in the HUD, clear of the page and the board. Sections: the steps, the
// parts, the scene.
#include "content/main_final/tutorial_scene.h"

#include "content/main_final/hud_layout.h"
#include "content/main_final/main_final_scene.h"
#include "content/ui_parts.h"
#include "core/components/level_controller.h"
#include "core/move_direction.h"
#include "flow/game_controller.h"
#include "flow/level_system.h"
#include "flow/tutorial.h"
#include "level/level_generator.h"
#include "platform/core/log.h"
#include "platform/json/json.h"
#include "platform/math/rotation.h"
#include "platform/render/text_mesh.h"
#include "platform/resources/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "player/draw_object_controller.h"
#include "registry/global_ref.h"

namespace {
constexpr const char* kTutorialLevel = "Levels/TUTORIAL/Tutorial1";
constexpr const char* kTutorialSteps = "Levels/TUTORIAL/Tutorial1_sequence.txt";

// --- the steps ------------------------------------------------------------------------------

// The gate's order of directions: right 0, up 1, left 2, down 3.
constexpr MOVE_DIRECTION kGateOrder[] = {MOVE_DIRECTION::RIGHT, MOVE_DIRECTION::UP,
                                         MOVE_DIRECTION::LEFT, MOVE_DIRECTION::DOWN};
constexpr const char* kArrows[] = {"\xE2\x86\x92", "\xE2\x86\x91", "\xE2\x86\x90", "\xE2\x86\x93"};
constexpr const char* kWays[] = {"right", "up", "left", "down"};

// The allowed direction of each step; none, and the error logged, when the file is unusable.
std::vector<int> readSteps() {
    const auto fail = [](const std::string& what) {
        Log::warning(std::string(kTutorialSteps) + ": " + what + "; the tutorial has no steps");
        return std::vector<int>{};
    };
    const std::optional<TextAsset> file = Resources::loadText(kTutorialSteps);
    if (!file) return fail("cannot be read");
    const JsonReadResult read = readJson(file->text);
    if (!read) return fail(read.error);
    const Json* list = read.value.is_object() && read.value.contains("tutorialSequence")
                           ? &read.value["tutorialSequence"]
                           : nullptr;
    if (!list || !list->is_array()) return fail("\"tutorialSequence\" is no list");
    std::vector<int> steps;
    for (const Json& step : *list) {
        if (!step.is_number_integer() || step.get<int>() < 0 || step.get<int>() > 3)
            return fail("a step is no direction from 0 to 3");
        steps.push_back(step.get<int>());
    }
    return steps;
}

std::string captionOf(std::size_t step, std::size_t count, int direction) {
    const std::string way = kWays[direction];
    if (step == 0) return "Make the floor match the picture: swipe the sponge " + way;
    if (step + 1 == count) return "One more swipe " + way + " finishes the picture";
    return "Now swipe it " + way;
}

// --- the parts ------------------------------------------------------------------------------

// An arrow on the board, set beside the sponge along its step when the step's hint shows.
class TutorialArrow : public Component {
public:
    MOVE_DIRECTION direction = MOVE_DIRECTION::UP;

    void onEnable() override {
        const GameController* game = GlobalRef::gameControllerScript.get();
        const LevelController* grid = GlobalRef::levelControllerScript.get();
        if (!game || !grid || game->drawObjectControllers.empty()) return;
        const Node* sponge = &game->drawObjectControllers.front()->node();
        const GridStep step = stepOf(direction);
        const Vec3 along = grid->getPositionAt(step.row, step.col) - grid->getPositionAt(0, 0);
        node().setPosition(sponge->position() + along * 1.5f + Vec3(0.0f, 0.3f, 0.0f));
    }
};

// The tutorial is no numbered level: no level caption or counter, and no paid help.
class TutorialScreen : public Component {
public:
    void start() override {
        GameController* game = GlobalRef::gameControllerScript.get();
        if (!game) return;
        if (game->currentLVLText) game->currentLVLText->text = "TUTORIAL";
        if (game->levelCircles) game->levelCircles->setActive(false);
        if (game->openFreeDrawConfirmationWindowBtn)
            game->openFreeDrawConfirmationWindowBtn->setActive(false);
    }
};

// Lies flat on the board, read from the camera above.
Node& flatArrow(Node& parent, int direction) {
    Node& node = parent.createChild("Hand");
    node.setRotation(math::lookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    auto& text = node.addComponent<TextMesh>();
    text.text = kArrows[direction];
    text.fontSize = 1.4f;
    text.color = ui::kInk;
    node.addComponent<TutorialArrow>().direction = kGateOrder[direction];
    node.setActive(false);
    return node;
}

// Without steps the level is played ungated: no hint parent, so the game controller opens the gate.
void addArrows(Scene& scene, GameController& game, const std::vector<int>& steps) {
    if (steps.empty()) return;
    Node& parent = scene.createNode("TutorialHints");
    game.tutorialParent = parent;
    for (const int direction : steps) {
        game.tutorialSequence.push_back(direction);
        game.tutorialSeqObjects.emplace_back(flatArrow(parent, direction));
    }
    game.ignoreDirectionFlags.assign(4, false);
}

// In the band of the help buttons, which the tutorial does not show; in a landscape screen in
// the left band. Wrapped to the screen's width.
void addCaptions(Node& hud, const std::vector<int>& steps) {
    Node& parent = uiNode(hud, "Tutorial", {{0, 0}, {1, 0}, {0.5f, 0}, {-80, 260}, {0, 30}});
    if (HudLayout* layout = hud.getComponent<HudLayout>())
        layout->addLandscapeBox(parent, {{0, 0}, {0, 1}, {0, 0.5f}, {500, -340}, {20, -130}});
    for (std::size_t k = 0; k < steps.size(); ++k) {
        Node& caption = fillingNode(parent, "Caption");
        label(caption, captionOf(k, steps.size(), steps[k]), 76, ui::kInk).raycastTarget = false;
        caption.setActive(false);
    }
    parent.addComponent<Tutorial>();
}

}  // namespace

// --- the scene ------------------------------------------------------------------------------

void buildTutorialScene(Scene& scene) {
    buildMainFinalScene(scene);
    GameController* game = scene.findComponent<GameController>(true);
    LevelGenerator* generator = scene.findComponent<LevelGenerator>(true);
    GlobalRef* registry = scene.findComponent<GlobalRef>(true);
    Canvas* hud = scene.findComponent<Canvas>(true);
    if (!game || !generator || !registry || !hud) return;
    // No level progression: the one level is given here, and winning it leaves the road as it is.
    if (LevelSystem* progression = scene.findComponent<LevelSystem>(true)) progression->destroy();
    registry->levelSystem = {};
    generator->levelAsset = Resources::loadText(kTutorialLevel);
    const std::vector<int> steps = readSteps();
    addArrows(scene, *game, steps);
    addCaptions(hud->node(), steps);
    hud->node().addComponent<TutorialScreen>();
}
