#include "flow/hard_level_controller.h"

#include <algorithm>

#include "flow/ui_controller.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "registry/global_ref.h"
#include "util/display_fade.h"

namespace Controllers {

namespace {
constexpr double kSkipButtonDelay = 2.0;
}

void HardLevelController::SetDifficulty(float d) {
    // The fraction is dropped before clamping: 3.9 lights three stars, 0 lights one and 9 lights
    // six.
    const int lit = std::clamp(static_cast<int>(d), 1, kStars);
    for (int i = 0; i < lit && i < static_cast<int>(levelDifficultyStars.size()); ++i)
        if (Image* star = levelDifficultyStars[static_cast<size_t>(i)].get()) star->color = active;
}

void HardLevelController::onDisable() {
    for (const Ref<Image>& star : levelDifficultyStars)
        if (star) star->color = kUnlitStar;
    if (UI_Controller* ui = GlobalRef::uiControllerScript.get()) ui->ToggleHardLevel(false);
}

void HardLevelController::ShowHardLevelTopUI() {
    UI_Controller* ui = GlobalRef::uiControllerScript.get();
    if (!ui) return;
    ui->ToggleHardLevel(true);
    DisplayFade::start(
        *this, [ui](float alpha) { ui->ChangeHardLevelTopUIAlpha(alpha); }, 5.0f, 0.0f, 1.0f);
}

Routine HardLevelController::fadeInSkipButton(Ref<CanvasGroup> skipButton) {
    if (skipButton) skipButton->alpha = 0.0f;
    co_await Wait::seconds(kSkipButtonDelay);
    if (skipButton && DisplayFade::reduceMotion()) skipButton->alpha = 1.0f;
    // The reference is read anew each frame, so the fade ends if the button is gone. Adding the
    // frame time makes it last about one second.
    while (CanvasGroup* group = skipButton.get()) {
        if (group->alpha >= 1.0f) break;
        group->alpha = std::min(1.0f, group->alpha + Time::deltaTime());
        co_await Wait::nextFrame();
    }
}

}  // namespace Controllers
