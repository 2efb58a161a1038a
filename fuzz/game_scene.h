#pragma once
// One engine for a whole fuzz run, set up as the headless commands set it up: a null renderer,
// silent audio, an in-memory store, the source tree's Assets and the game's scenes. Building it
// for each input would cost more than the input's run.
#include <cstdlib>

#include "content/scene_list.h"
#include "platform/core/engine.h"
#include "platform/startup/platform.h"

inline Engine& fuzzedGame() {
    static Engine* const engine = [] {
        auto* made = new Engine();
        PlatformOptions options;
        options.assets = DAUB_SOURCE_ASSETS;
        if (Platform::start(*made, options)) std::abort();
        registerGameScenes(made->scenes());
        return made;
    }();
    return *engine;
}
