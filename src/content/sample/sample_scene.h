#pragma once
// The sample scene "Sample": what the renderer and the UI can show, for a first run before the
// game's scenes exist and for render tests. Lit rounded blocks on a floor, a textured quad with
// alpha, a waving vertex-coloured strip, particles, 3D text and UI text over it, a vignette.
#include "platform/core/scene_manager.h"

inline constexpr const char* kSampleSceneName = "Sample";

void registerSampleScene(SceneManager& scenes);
// Builds the scene's content into `scene` (what the registered builder does).
void buildSampleScene(Scene& scene);
