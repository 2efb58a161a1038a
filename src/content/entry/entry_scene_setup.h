#pragma once
// The entry scene, build index 0: the first screen. Its publisher services start the outside
// services and hand over to EntryScene, which routes to the tutorial or the level map; the skill
// tracker and the publisher services stay for the whole run.
#include "platform/core/scene_manager.h"

inline constexpr const char* kEntrySceneName = "Entry";

void buildEntryScene(Scene& scene);
