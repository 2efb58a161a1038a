#pragma once
// LevelController: the grid model. It holds the cell codes of the level, the colour code last
// marked on each cell by a slide, the cells the sponges hold, the conversions between cells and
// world positions, and the slide rule with the paint roller's colour stripes.
#include <functional>
#include <optional>
#include <vector>

#include "core/int_grid.h"
#include "core/move_direction.h"
#include "platform/core/component.h"
#include "platform/math/types.h"
#include "platform/render/color.h"
#include "platform/resources/text_asset.h"

class BlockGrid;
class LevelGenerator;

class LevelController : public Component {
public:
    Ref<LevelGenerator> levelGenerator;
    std::optional<TextAsset> levelAsset;  // grid text, read only when generateLevel is on
    Ref<Node> grid;                       // the level's node: the anchor, carrying the BlockGrid
    bool generateLevel = false;
    Ref<BlockGrid> currentGrid;
    IntGrid level = initialGrid();
    std::vector<Vec2> takenPositions;  // (column, row) of every sponge
    IntGrid currentColors;
    // The current colour of the tile on a cell, nothing where no tile is: the game controller's
    // pathBlocksGrid, which it wires here. Unset, the grid passes no colours.
    std::function<std::optional<Color>(int row, int col)> tileColorAt;

    // The 15 x 15 grid the model holds before a level is loaded.
    static IntGrid initialGrid();

    void init();
    float getOffsetX() const;
    Vec3 getPositionAt(int row, int col) const;
    // (column, row) of a position on a cell centre; an x on no column centre gives column 0.
    Vec2 getIndexAtPos(Vec3 pos) const;
    // The slide rule: the cell (column, row) where a sponge of colour colCode starting on
    // currentObjectIndex stops; marks the cells it starts on and passes and replaces the roll
    // stripes in GlobalRef.
    Vec2 getDestinationIndex(MOVE_DIRECTION dir, Vec2 currentObjectIndex, int colCode);
    bool isColoredCorrectly() const;

private:
    Vec3 anchor() const;
    std::vector<std::uint8_t> wallMasks_;
};
