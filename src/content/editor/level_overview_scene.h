#pragma once
// "LevelOverview": the makers' board of every main level's picture.
#include "platform/core/scene.h"

inline constexpr const char* kLevelOverviewSceneName = "LevelOverview";

void buildLevelOverviewScene(Scene& scene);
