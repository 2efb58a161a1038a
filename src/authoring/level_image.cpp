/*
 * Keeps one board tile in step with its level: names come from its place or its stored paths, and
 * its labels from its place or its document text. moveTo changes neither path, so the caller sets
 * those once the files are renamed.
 */
#include "authoring/level_image.h"

#include <filesystem>

#include "authoring/naming_numbers_helper.h"
#include "platform/core/node.h"
#include "platform/json/json.h"
#include "platform/render/text_mesh.h"

namespace fs = std::filesystem;

std::string LevelImage::currentName() const {
    return NamingNumbersHelper::getNameFromNumber(positionInList + 1, "Qel");
}

std::string LevelImage::imageFileName() const {
    return fs::path(path_img).filename().string();
}

std::string LevelImage::documentFileName() const {
    return fs::path(path_json).filename().string();
}

// Fills the new slot but does not clear the old one, so every tile whose place changes needs its
// own call. The tile keeps its own depth; only x and y come from `place`.
void LevelImage::moveTo(int position, Vec3 place) {
    positionInList = position;
    if (listOfAllLevelImgs && position >= 0 &&
        position < static_cast<int>(listOfAllLevelImgs->size()))
        (*listOfAllLevelImgs)[static_cast<size_t>(position)] = &node();
    const Vec3 at = node().position();
    node().setPosition({place.x, place.y, at.z});
    if (levelTag) levelTag->text = std::to_string(position + 1);
}

void LevelImage::showTag() {
    if (!tag) return;
    const JsonReadResult read = readJson(jsonTextData);
    const bool tagged = read && read.value.is_object() && read.value.contains("tag") &&
                        read.value["tag"].is_string();
    tag->text = tagged ? read.value["tag"].get<std::string>() : std::string();
}

bool LevelImage::flipSelection() {
    if (!selectionIndicator) return false;
    selectionIndicator->setActive(!selectionIndicator->activeSelf());
    return selectionIndicator->activeSelf();
}
