#include "app/game_session.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

int runGame(const AppOptions& options) {
    EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.seed = options.seed;
    Engine engine(engineOptions);
    if (engine.scenes().sceneCount() == 0) {
        Log::info("No scenes are built into this version yet");
        return 0;
    }
    engine.scenes().loadScene(0);
    engine.run();
    return 0;
}
