#pragma once
// The scenes the game is built with, in build order (build index = position): the entry scene,
// "Tutorial1", the level map "LevelSelectionScreen" and the game scene "MainFinal" at index 3.
#include "platform/core/scene_manager.h"

void registerGameScenes(SceneManager& scenes);
