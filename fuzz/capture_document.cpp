// Outside text through the game scene as `daub capture` loads it: a document the command takes
// is set as the current level, the scene is built and its opening played for a few frames. The
// scene must never crash, whatever the document holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/main_final/level_replay.h"
#include "content/main_final/main_final_scene.h"
#include "core/level_document.h"
#include "game_scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelReadResult read = readLevelDocument(text);
    checkSceneSize(read);
    if (!read.usable()) return 0;  // capture names such a document and plays it not
    constexpr int kOpeningFrames = 6;
    Engine& engine = fuzzedGame();
    engine.scenes().loadScene(kMainFinalSceneName);
    engine.applyPendingLoad();
    setCurrentLevelDocument(engine.activeScene(), {"Fuzzed", text});
    engine.stepFrames(kOpeningFrames);
    return 0;
}
