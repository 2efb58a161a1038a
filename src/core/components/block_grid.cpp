/*
 * Loads the played level document into the component; faults are logged, yet grid and walls are
 * replaced in that case too.
 */
#include "core/components/block_grid.h"

#include "platform/core/log.h"

void BlockGrid::init() {
    if (!levelAsset) return;
    LevelReadResult played = readPlayedDocument(levelAsset->text, playerLevel);
    for (const DocumentIssue& issue : played.errors)
        Log::info(levelAsset->name + ": " + issue.what + " (" + issue.where + ")");
    grid = std::move(played.document.grid);
    walls = std::move(played.document.walls);
}
