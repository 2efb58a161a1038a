/*
 * Swaps the level text in the editor between the opened document and one of its alternatives, then
 * has the editor rebuild its field. Both directions read the document loaded by the editor, so
 * nothing happens until a level is open.
 */
#include "authoring/alternative_verison_options.h"

#include "authoring/level_editor.h"
#include "platform/core/log.h"
#include "platform/core/node.h"

void AlternativeVerisonOptions::start() {
    // An editor assigned beforehand is kept; otherwise one is looked up on the same node.
    if (!levelEditor) levelEditor = node().getComponent<LevelEditor>();
}

void AlternativeVerisonOptions::reloadGrid() {
    if (!levelEditor || !levelEditor->originalLoadedJsonObj) return;
    const Json& loaded = *levelEditor->originalLoadedJsonObj;
    const Json* alternatives =
        loaded.is_object() && loaded.contains("alternatives") ? &loaded["alternatives"] : nullptr;
    // Valid indexes run from 0 to size - 1: with two alternatives, 2 is refused and the editor
    // stays as it was.
    if (!alternatives || !alternatives->is_array() || altIndex < 0 ||
        altIndex >= static_cast<int>(alternatives->size())) {
        Log::warning("AlternativeVerisonOptions: the level has no alternative " +
                     std::to_string(altIndex));
        return;
    }
    const Json& alternative = (*alternatives)[static_cast<size_t>(altIndex)];
    if (!alternative.is_object() || !alternative.contains("levelString") ||
        !alternative["levelString"].is_string())
        return;
    levelEditor->levelAssetText = alternative["levelString"].get<std::string>();
    difficultyForAdding = readInt(alternative, "difficulty");
    levelEditor->createField(true);
}

void AlternativeVerisonOptions::resetToOriginal() {
    if (!levelEditor || !levelEditor->originalLoadedJsonObj) return;
    // reloadGrid only reads the loaded document, so the original can be written out from it again.
    levelEditor->levelAssetText = writeCompact(*levelEditor->originalLoadedJsonObj);
    levelEditor->createField(true);
}
