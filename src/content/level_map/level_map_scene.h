#pragma once
// "LevelSelectionScreen": the level map between the entry and the game scene. A page of forty
// blocks winds up a path; at start the camera travels to the current block, then the play panel
// comes up and its button loads "MainFinal".
#include "platform/core/scene_manager.h"

void buildLevelMapScene(Scene& scene);
