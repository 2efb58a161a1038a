#include "content/main_final/tutorial_scene.h"

#include "content/main_final/main_final_scene.h"
#include "content/ui_parts.h"
#include "flow/game_controller.h"
#include "flow/level_system.h"
#include "flow/tutorial.h"
#include "level/level_generator.h"
#include "platform/math/rotation.h"
#include "platform/render/text_mesh.h"
#include "platform/resources/resources.h"
#include "registry/global_ref.h"

namespace {
constexpr const char* kTutorialLevel = "Levels/TUTORIAL/Tutorial1";

// The tutorial level's one sponge starts in the far right corner and goes round the ring: left,
// down, right, up (in the gate's order: right 0, up 1, left 2, down 3).
struct Step {
    int allowedDirection;
    const char* arrow;
    Vec3 at;  // on the board, along the move
    const char* caption;
};
constexpr Step kSteps[] = {
    {2, "\xE2\x86\x90", {-0.5f, 0.3f, 0.0f}, "Swipe the sponge left"},
    {3, "\xE2\x86\x93", {-2.0f, 0.3f, -1.5f}, "Now swipe it down"},
    {0, "\xE2\x86\x92", {-0.5f, 0.3f, -3.0f}, "Paint the near side"},
    {1, "\xE2\x86\x91", {1.0f, 0.3f, -1.5f}, "One more swipe finishes the picture"},
};

// Lies flat on the board, read from the camera above.
TextMesh& flatText(Node& parent, const char* name, const char* words, Vec3 at, float size) {
    Node& node = parent.createChild(name);
    node.setPosition(at);
    node.setRotation(math::lookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    auto& text = node.addComponent<TextMesh>();
    text.text = words;
    text.fontSize = size;
    text.color = ui::kInk;
    node.setActive(false);
    return text;
}

void addHandHints(Scene& scene, GameController& game) {
    Node& parent = scene.createNode("TutorialHints");
    game.tutorialParent = parent;
    for (const Step& step : kSteps) {
        game.tutorialSequence.push_back(step.allowedDirection);
        game.tutorialSeqObjects.emplace_back(
            flatText(parent, "Hand", step.arrow, step.at, 1.4f).node());
    }
    game.ignoreDirectionFlags.assign(4, false);
}

void addCaptions(Scene& scene) {
    Node& parent = scene.createNode("Tutorial");
    for (const Step& step : kSteps)
        flatText(parent, "Caption", step.caption, {0, 0.3f, 2.4f}, 0.7f);
    parent.addComponent<Tutorial>();
}

}  // namespace

void buildTutorialScene(Scene& scene) {
    buildMainFinalScene(scene);
    GameController* game = scene.findComponent<GameController>(true);
    LevelGenerator* generator = scene.findComponent<LevelGenerator>(true);
    GlobalRef* registry = scene.findComponent<GlobalRef>(true);
    if (!game || !generator || !registry) return;
    // No level progression: the one level is given here, and winning it leaves the road as it is.
    if (LevelSystem* progression = scene.findComponent<LevelSystem>(true)) progression->destroy();
    registry->levelSystem = {};
    generator->levelAsset = Resources::loadText(kTutorialLevel);
    addHandHints(scene, *game);
    addCaptions(scene);
}
