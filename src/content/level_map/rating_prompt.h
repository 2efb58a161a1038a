#pragma once
// The store review's prompt on the level map: RateApp, which asks for it from the shown level 10
// on, and its dialog (five stars and "Not now") on a canvas of its own, over the map. On the map,
// between levels, it covers no level in play and takes no swipe meant for a board.
#include "platform/core/scene.h"

void addRatingPrompt(Scene& scene);
