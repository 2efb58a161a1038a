/*
 * Empties the four static lists that all users of LevelData share.
 */
#include "core/components/level_data.h"

void LevelData::clean() {
    drawColorsNextLevel.clear();
    drawColors.clear();
    drawPatterns.clear();
    trailColors.clear();
}
