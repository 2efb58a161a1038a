#pragma once
// PlayerSkillTracking: times the player's levels and, after every window of four wins, rates the
// player quick (playerLevel 1, who is given a level's first alternative) or not. It lives from the
// entry scene to the end of the run; the window starts again at each launch.
#include "platform/core/component.h"
#include "platform/core/ref.h"

class PlayerSkillTracking : public Component {
public:
    static inline Ref<PlayerSkillTracking> Instance;
    bool measureTime = false;
    float timePlaying = 0.0f;
    static inline int levelCount = 0;
    static constexpr int levelBufferSize = 5;
    int playerLevel = 0;
    static inline int score = 0;
    static constexpr float limitForGoodScore = 15.0f;
    Ref<Node> DebugTextForAlternative;

    // At creation rather than at its scene's start, so that the first level built beside it
    // already reads its playerLevel.
    void awake() override;
    void update() override;

    void StartTimer();
    void StopTimer();

    // The live tracker's playerLevel; 0 with none.
    static int currentPlayerLevel();
};
