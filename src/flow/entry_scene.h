#pragma once
// EntryScene: the first scene's router. Init (called by the publisher services once they have
// started) sends a fresh player to the tutorial and a returning one to the level map, once the
// title has been seen a moment (kTitleSeconds at most; a touch goes on at once). While the first
// screen tells of a store kept aside, the player reads it first: the route waits for its close.
#include "platform/core/component.h"
#include "platform/core/ref.h"

inline constexpr const char* kTutorialSceneName = "Tutorial1";
inline constexpr const char* kLevelMapSceneName = "LevelSelectionScreen";

class EntryScene : public Component {
public:
    static constexpr float kTitleSeconds = 0.8f;

    Ref<Node> storeNoticePanel;

    void awake() override;
    void Init();

private:
    void route();
    Routine routeOnceNoticeCloses();
    Routine routeAfterTheTitle();
};
