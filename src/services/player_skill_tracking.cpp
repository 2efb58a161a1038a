#include "services/player_skill_tracking.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace {
// Three quick levels (2 points) and one slow (1 point) out of four make a quick player.
constexpr int kQuickWindowScore = 7;
constexpr int kWindowWins = PlayerSkillTracking::levelBufferSize - 1;
}  // namespace

void PlayerSkillTracking::awake() {
    if (Instance && Instance.get() != this) {
        node().destroy();
        return;
    }
    Instance = *this;
    // A new tracker is a new launch: the statics must not carry a window of an earlier run.
    levelCount = 0;
    score = 0;
    scene().engine().scenes().keepAcrossLoads(node());
}

void PlayerSkillTracking::update() {
    if (measureTime) timePlaying += Time::deltaTime();
}

void PlayerSkillTracking::StartTimer() {
    if (measureTime) return;
    timePlaying = 0.0f;
    measureTime = true;
}

void PlayerSkillTracking::StopTimer() {
    measureTime = false;
    if (levelCount == kWindowWins) {
        Log::debug("limit: " + std::to_string(kQuickWindowScore));
        levelCount = 0;
        Log::debug("scoreFinal: " + std::to_string(score));
        playerLevel = score >= kQuickWindowScore ? 1 : 0;
        score = 0;
        Log::debug("level: " + std::to_string(playerLevel));
    }
    ++levelCount;
    score += timePlaying < limitForGoodScore ? 2 : 1;
    Log::debug("score: " + std::to_string(score));
    Log::debug("time played: " + std::to_string(timePlaying));
}

int PlayerSkillTracking::currentPlayerLevel() {
    const PlayerSkillTracking* tracker = Instance.get();
    return tracker ? tracker->playerLevel : 0;
}
