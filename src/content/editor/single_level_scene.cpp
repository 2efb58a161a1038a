/*
 * Builds the game scene around one level instead of the usual progression, with a button back to
 * the board. The level comes either from the editor's last save or from the name kept in the
 * settings, and a missing level travels as an empty optional until buildOneLevel stops on it. The
 * editor's variant also adds a picture capture when the level belongs to the makers' documents
 * folder.
 */
#include "content/editor/single_level_scene.h"

#include <filesystem>
#include <optional>

#include "authoring/level_editor.h"
#include "authoring/level_image_generator.h"
#include "authoring/makers_folder.h"
#include "content/editor/editor_ui.h"
#include "content/main_final/main_final_scene.h"
#include "core/level_files.h"
#include "flow/level_system.h"
#include "level/level_generator.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/render/camera.h"
#include "platform/store/settings.h"
#include "platform/ui/canvas.h"
#include "registry/global_ref.h"
#include "registry/settings_keys.h"

namespace fs = std::filesystem;

namespace {
std::optional<TextAsset> boardLevel() {
    return MakersLevels::loadDocument(Settings::getString(Keys::currentTestingLevel));
}

// The editor's last save; a level of the makers' folder is also pictured for the board.
std::optional<TextAsset> savedLevel(bool& inMainList) {
    // Set first because the fallback to the board's level returns early and counts as being in the
    // list.
    inMainList = true;
    if (LevelEditor::lastSavedPath.empty()) return boardLevel();
    const fs::path path(LevelEditor::lastSavedPath);
    std::error_code ignored;
    // Both sides are made canonical so that two spellings of one folder, such as "a/../b" and "b",
    // compare equal. The error_code overload reports failure without throwing.
    inMainList = fs::weakly_canonical(path.parent_path(), ignored) ==
                 fs::weakly_canonical(MakersLevels::folders().documents, ignored);
    const LevelFileRead file = readLevelFile(path);
    if (!file.text) {
        Log::warning("SingleLevel: " + path.string() + ": " + file.error);
        return std::nullopt;
    }
    // The asset is named by the file without its extension, so "12.json" becomes "12".
    return TextAsset{path.stem().string(), *file.text};
}

// The game scene with `level` as its only level; nothing when there is no level to play.
bool buildOneLevel(Scene& scene, std::optional<TextAsset> level) {
    // Must come first, since the searches below look for components this call creates.
    buildMainFinalScene(scene);
    GlobalRef* registry = scene.findComponent<GlobalRef>(true);
    LevelGenerator* generator = scene.findComponent<LevelGenerator>(true);
    if (LevelSystem* progression = scene.findComponent<LevelSystem>(true)) progression->destroy();
    // Cleared along with the destroyed component, so that the registry no longer refers to it.
    if (registry) registry->levelSystem = {};
    // The game scene has already been built at this point; only the level and the Board button are
    // left out.
    if (!generator || !level) return false;
    generator->levelAsset = std::move(*level);
    Node& canvas = scene.createNode("MakersCanvas");
    canvas.addComponent<Canvas>().sortingOrder = 50;
    // In the corner the game's own buttons leave free.
    toolButton(canvas, "Board", "Board", {{1, 0}, {1, 0}, {1, 0}, {260, 110}, {-30, 40}},
               ui::kPastels[1], *generator,
               [&scene] { scene.engine().scenes().loadScene("LevelOverview"); });
    return true;
}
}  // namespace

void buildSingleLevelScene(Scene& scene) {
    bool inMainList = false;
    // savedLevel fills inMainList while the arguments are evaluated, so the flag is final by the
    // time the right side of the || reads it.
    if (!buildOneLevel(scene, savedLevel(inMainList)) || !inMainList) return;
    Node& holder = scene.createNode("LevelImageGenerator");
    auto& capture = holder.addComponent<LevelImageGenerator>();
    capture.camera = scene.findComponent<Camera>(true);
}

void buildSingleLevelPlayingScene(Scene& scene) {
    buildOneLevel(scene, boardLevel());
}
