#include "flow/entry_scene.h"

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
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
