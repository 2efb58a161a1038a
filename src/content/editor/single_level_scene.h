#pragma once
// "SingleLevel" and "SingleLevelPlaying": one level of the makers played in the game scene, on
// its own (no progression). "SingleLevel" follows the editor's save and pictures the level;
// "SingleLevelPlaying" follows the board's play mode.
#include "platform/core/scene.h"

inline constexpr const char* kSingleLevelSceneName = "SingleLevel";
inline constexpr const char* kSingleLevelPlayingSceneName = "SingleLevelPlaying";

void buildSingleLevelScene(Scene& scene);
void buildSingleLevelPlayingScene(Scene& scene);
