#pragma once
// BlockGrid: the cell codes of the level being played, on the level's scene node. The level
// generator fills it; the grid model reads it at init.
#include <optional>
#include <vector>

#include "core/int_grid.h"
#include "core/level_document.h"
#include "platform/core/component.h"
#include "platform/resources/text_asset.h"

class BlockGrid : public Component {
public:
    int rows = 0;
    int cols = 0;
    std::optional<TextAsset> levelAsset;
    IntGrid grid;
    // The skill tracker's playerLevel, which picks the played document; set with levelAsset.
    int playerLevel = 0;
    // The played document's edge walls, which the grid model's slide rule honours.
    std::vector<EdgeWallData> walls;

    // Reads levelAsset's played document into grid and walls. Does nothing without levelAsset;
    // an unusable document is logged with its faults.
    void init();
};
