#pragma once
// A generated level before it is a level: the floor, the sponges and the swipes played forward.
#include <optional>
#include <vector>

#include "core/level_document.h"
#include "core/move_list.h"

struct Recipe {
    // Per cell: CellCode::firstColor (floor), wallBlock or unpaintable.
    IntGrid floor;
    std::vector<EdgeWallData> walls;
    std::vector<SpongeData> sponges;
    std::vector<ColorEnum> colors;
    std::vector<PatternEnum> patterns;
    std::optional<int> oneMoveSponge;
    // Swipes that do not move when replayed are skipped.
    std::vector<SpongeMove> play;
};

// The recipe on an all-tile floor, the unpaintable cells included, so a board playing it reports
// every cell a swipe crosses.
LevelDocument playedDocument(const Recipe& recipe);

// The level the recipe describes: what its swipes paint is the goal; cells they never reach
// become border, wall blocks away from the picture too, and edge walls that stand beside a
// stopping cell (where they change nothing) are dropped.
LevelDocument realise(const Recipe& recipe);
