#include "content/scene_list.h"

#include "content/main_final/main_final_scene.h"
#include "content/sample/sample_scene.h"

void registerGameScenes(SceneManager& scenes) {
    // Until the game's own scenes exist, the sample scene opens the game.
    registerSampleScene(scenes);
    registerMainFinalScene(scenes);
}
