/*
 * Pictures the loaded level and writes the result as a PNG named after the level. start either
 * begins a routine that takes one capture and then switches the node off, or switches the node off
 * at once when AltIndex is 0 or more. The Space key takes the same path through takeScreenCap,
 * which overwrites a picture of the same name.
 */
#include "authoring/level_image_generator.h"

#include <filesystem>

#include "authoring/makers_folder.h"
#include "level/level_generator.h"
#include "platform/core/log.h"
#include "platform/files/folder_files.h"
#include "platform/input/input.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture.h"
#include "platform/store/settings.h"
#include "registry/global_ref.h"
#include "registry/settings_keys.h"

namespace {
// The ending is added, not swapped in, so a dot inside the name survives: "a/Qel0007" gives
// "Qel0007.png".
std::string imageName(const std::string& level) {
    return std::filesystem::path(level).filename().string() + ".png";
}
}  // namespace

std::string levelImagePath(const std::string& level) {
    return (MakersLevels::folders().pictures / imageName(level)).string();
}

void LevelImageGenerator::start() {
    if (Settings::getInt(Keys::AltIndex, -1) < 0)
        startRoutine(captureOnce());
    else
        node().setActive(false);
}

void LevelImageGenerator::update() {
    if (Input::getKeyDown(Key::Space)) takeScreenCap();
}

Routine LevelImageGenerator::captureOnce() {
    co_await Wait::endOfFrame();
    takeScreenCap();
    node().setActive(false);
}

std::optional<std::string> LevelImageGenerator::takeScreenCap() {
    const LevelGenerator* generator = GlobalRef::levelGeneratorScript.get();
    if (!camera || !generator || !generator->levelAsset) {
        Log::warning("LevelImageGenerator: no camera or no level to picture");
        return std::nullopt;
    }
    const std::string name = imageName(generator->levelAsset->name);
    const std::shared_ptr<Texture> picture =
        Screenshot::captureCamera(*camera, resWidth, resHeight);
    Log::info(name);
    const std::filesystem::path folder =
        pictureFolder.empty() ? MakersLevels::folders().pictures : pictureFolder;
    // An error here needs no handling of its own, because the write below fails and reports it.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string error;
    if (!picture || !Files::writeFile(folder.string(), name, picture->encodePng(), &error)) {
        Log::warning("LevelImageGenerator: " + error);
        return std::nullopt;
    }
    return (folder / name).string();
}
