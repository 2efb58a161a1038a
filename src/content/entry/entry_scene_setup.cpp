#include "content/entry/entry_scene_setup.h"

#include "content/sounds/sound_catalogue.h"
#include "content/ui_parts.h"
#include "flow/entry_scene.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "services/ab_test.h"
#include "services/mirvane_sauce.h"
#include "services/player_skill_tracking.h"

namespace {

// The title card the player sees while the services start; the store notice lies over it.
Node& addCanvas(Scene& scene) {
    Node& root = scene.createNode("Canvas");
    // By the screen's density, so that the title keeps its size on a phone on its side.
    root.addComponent<Canvas>().scaling = Canvas::Scaling::ByDensity;
    Node& title = uiNode(root, "Title", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 300}, {0, 200}});
    label(title, "daub", 240, ui::kInk, TextAlignment::Center);
    Node& stripe =
        uiNode(root, "Stripe", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {520, 36}, {0, 20}});
    stripe.addComponent<Image>().color = ui::kPastels[0];
    Node& line = uiNode(root, "Line", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-160, 120}, {0, -120}});
    label(line, "sponges and paint", 64, ui::kInk.withAlpha(0.7f), TextAlignment::Center);
    ui::addStoreNotice(root);
    return root;
}

}  // namespace

void buildEntryScene(Scene& scene) {
    ui::addPlainCamera(scene);
    addSoundController(scene);
    Node& canvas = addCanvas(scene);
    auto& entry = scene.createNode("EntryScene").addComponent<EntryScene>();
    if (Node* shade = canvas.findChild("Store notice/Shade")) entry.storeNoticePanel = *shade;
    scene.createNode("PlayerSkillTracking").addComponent<PlayerSkillTracking>();
    scene.createNode("AB_Test").addComponent<Controllers::AB_Test>();
    // Last, so that the scene's other parts exist when its start hands over to EntryScene.
    scene.createNode("MirvaneSauce").addComponent<MirvaneSauce>().handOver = [] {
        Engine* engine = Engine::current();
        if (!engine) return;
        if (auto* router = engine->activeScene().findComponent<EntryScene>(true)) router->Init();
    };
}
