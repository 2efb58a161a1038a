#pragma once
// "MainFinal": the game scene in which every level is played.
#include "platform/core/scene_manager.h"

inline constexpr const char* kMainFinalSceneName = "MainFinal";

void buildMainFinalScene(Scene& scene);
void registerMainFinalScene(SceneManager& scenes);
