/*
 * Moves a win's coins into the purse when the component is enabled. The old and stored balances
 * give the reward's amount, then a routine raises the count while the reward label flies to the
 * purse and is hidden there.
 */
#include "content/main_final/level_done.h"

#include <algorithm>
#include <cmath>

#include "flow/game_controller.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/store/settings.h"
#include "platform/ui/text.h"
#include "registry/global_ref.h"
#include "registry/settings_keys.h"
#include "util/coins_text.h"
#include "util/display_fade.h"

// The level knows the coins it started the win with; the win stored the new balance.
void LevelDone::onEnable() {
    const GameController* game = GlobalRef::gameControllerScript.get();
    const int from = game ? game->currentMoney : 0;
    // With no stored balance this falls back to the old one, so the difference is 0 and the reward
    // is hidden.
    const int to = Settings::getInt(Keys::Money, from);
    if (reward) {
        reward->text = "+" + coinsText(to - from);
        reward->node().setActive(to > from);
    }
    startRoutine(countUp(from, to));
}

Routine LevelDone::countUp(int from, int to) {
    const Vec3 start = reward ? reward->node().localPosition() : Vec3(0.0f);
    const Vec3 end = purse ? purse->localPosition() : start;
    // Zero seconds makes f 1 on the first pass, so the end state shows without waiting a frame.
    const float seconds = DisplayFade::reduceMotion() ? 0.0f : kCountSeconds;
    for (float t = 0.0f;; t += Time::deltaTime()) {
        const float f = seconds > 0.0f ? std::min(t / seconds, 1.0f) : 1.0f;
        if (coins)
            coins->text = coinsText(from + static_cast<long long>(std::lround(f * (to - from))));
        if (reward) reward->node().setLocalPosition(start + (end - start) * f);
        if (reward && f >= 1.0f) reward->node().setActive(false);
        if (f >= 1.0f) co_return;
        co_await Wait::nextFrame();
    }
}
