#pragma once
// "Tutorial1": the game scene playing the tutorial level, with its step sequence (one allowed
// direction per move), a hand hint on the board per step and a caption per move. Winning it
// loads the scene at build index 3.
#include "platform/core/scene_manager.h"

void buildTutorialScene(Scene& scene);
