#pragma once
// The store review's prompt on the game scene: RateApp, which asks for it from the shown level 10
// on, and its dialog (five stars and "Not now") on a canvas of its own, over the HUD.
#include "platform/core/scene.h"

void addRatingPrompt(Scene& scene);
