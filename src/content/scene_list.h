#pragma once
// The scenes the game is built with, in build order (build index = position).
#include "platform/core/scene_manager.h"

void registerGameScenes(SceneManager& scenes);
