#include "content/scene_list.h"

#include "content/main_final/main_final_scene.h"
#include "content/sample/sample_scene.h"
#include "content/sounds/sound_catalogue.h"

void registerGameScenes(SceneManager& scenes) {
    // Until the game's own scenes exist, the sample scene opens the game, with its music.
    scenes.registerScene(kSampleSceneName, [](Scene& scene) {
        buildSampleScene(scene);
        addSoundController(scene);
    });
    registerMainFinalScene(scenes);
}
