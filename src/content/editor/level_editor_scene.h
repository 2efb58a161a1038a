#pragma once
// "LevelEditor": the makers' grid editor in the game's look.
#include "platform/core/scene.h"

inline constexpr const char* kLevelEditorSceneName = "LevelEditor";

void buildLevelEditorScene(Scene& scene);
