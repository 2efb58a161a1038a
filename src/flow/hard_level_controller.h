#pragma once
// HardLevelController: the hard-level panel, showing a hard level's difficulty as lit stars and
// the offer's skip button that fades in after a delay.
#include <vector>

#include "platform/core/component.h"
#include "platform/render/color.h"

class Image;
class CanvasGroup;

namespace Controllers {

class HardLevelController : public Component {
public:
    static constexpr int kStars = 6;
    static inline const Color kUnlitStar{40.0f / 255.0f, 40.0f / 255.0f, 40.0f / 255.0f, 1.0f};

    std::vector<Ref<Image>> levelDifficultyStars;
    Color active = Color::fromHex("#F6C445");
    Ref<CanvasGroup> skipBtnCanvasGroup;

    void onDisable() override;

    // Lights the first d stars, d held to 1..6; a fraction counts as its whole part.
    void SetDifficulty(float d);
    void ShowHardLevelTopUI();
    // Waits, then raises the button's alpha by the frame time until it is whole; run by the
    // game controller, as the offer panel may still be hidden when it starts.
    static Routine fadeInSkipButton(Ref<CanvasGroup> skipButton);
};

}  // namespace Controllers
