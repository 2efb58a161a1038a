/*
 * Pairs each scene name with the function that fills the scene; the order of the calls sets the
 * build indexes, so a scene inserted before the end shifts those after it and breaks loads by
 * number.
 */
#include "content/scene_list.h"

#include "content/editor/level_editor_scene.h"
#include "content/editor/level_overview_scene.h"
#include "content/editor/single_level_scene.h"
#include "content/entry/entry_scene_setup.h"
#include "content/level_map/level_map_scene.h"
#include "content/level_map/rating_prompt.h"
#include "content/main_final/level_replay.h"
#include "content/main_final/main_final_scene.h"
#include "content/main_final/tutorial_scene.h"
#include "flow/entry_scene.h"

// Build index 3 is the scene a won tutorial loads: play goes on in the game scene.
void registerGameScenes(SceneManager& scenes, const std::optional<TextAsset>& playedDocument) {
    scenes.registerScene(kEntrySceneName, buildEntryScene);
    scenes.registerScene(kTutorialSceneName, buildTutorialScene);
    scenes.registerScene(kLevelMapSceneName, [](Scene& scene) {
        buildLevelMapScene(scene);
        addRatingPrompt(scene);
    });
    // The lambda keeps its own copy of the document, since it runs at each later load, when the
    // caller's reference may be gone.
    scenes.registerScene(kMainFinalSceneName, [playedDocument](Scene& scene) {
        buildMainFinalScene(scene);
        // Comes after the build, so that the scene already has its content when the document is
        // set.
        if (playedDocument) setCurrentLevelDocument(scene, *playedDocument);
    });
    scenes.registerScene(kLevelOverviewSceneName, buildLevelOverviewScene);
    scenes.registerScene(kLevelEditorSceneName, buildLevelEditorScene);
    scenes.registerScene(kSingleLevelSceneName, buildSingleLevelScene);
    scenes.registerScene(kSingleLevelPlayingSceneName, buildSingleLevelPlayingScene);
}
