#include "flow/entry_scene.h"

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/store/settings.h"
#include "registry/settings_keys.h"

namespace {
constexpr int kTargetFrameRate = 60;
}

void EntryScene::awake() {
    scene().engine().setTargetFrameRate(kTargetFrameRate);
}

void EntryScene::Init() {
    if (storeNoticePanel && storeNoticePanel->activeInHierarchy()) {
        startRoutine(routeOnceNoticeCloses());
        return;
    }
    startRoutine(routeAfterTheTitle());
}

// Unscaled: the services may pause the game's time while they show something of their own.
Routine EntryScene::routeAfterTheTitle() {
    for (float shown = 0.0f; shown < kTitleSeconds && !Input::getMouseButtonDown(0);
         shown += Time::unscaledDeltaTime())
        co_await Wait::nextFrame();
    route();
}

Routine EntryScene::routeOnceNoticeCloses() {
    while (storeNoticePanel && storeNoticePanel->activeInHierarchy()) co_await Wait::nextFrame();
    route();
}

void EntryScene::route() {
    const int tutorialsWon = Settings::getInt(Keys::TUTORIAL, 0);
    if (tutorialsWon > 0)
        scene().engine().scenes().loadScene(kLevelMapSceneName);
    else if (tutorialsWon == 0)
        scene().engine().scenes().loadScene(kTutorialSceneName);
}
