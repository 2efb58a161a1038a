/*
 * Loads a level's cell codes, slides sponges over them and tells whether the marks match the
 * goals. init picks the grid and walls, then sizes the wall masks and marks to fit.
 * getDestinationIndex takes the stopping cell from slideDestination, walks the path again to mark
 * it, and leaves the passed tiles' colours in GlobalRef as roll stripes; isColoredCorrectly then
 * compares marks with goals. A Vec2 index is (column, row) while GridCell and IntGrid take the row
 * first, so the order swaps at each crossing.
 */
#include "core/components/level_controller.h"

#include <cmath>

#include "core/components/block_grid.h"
#include "core/grid_text.h"
#include "core/slide_rule.h"
#include "platform/core/log.h"
#include "registry/global_ref.h"

namespace {
// From limit k on, the roller shows colour k; every passed colour is compared with the first.
void setRollStripes(const std::vector<Color>& passed) {
    // Cleared before the early return, so a slide that passes no tile leaves no stripes from the
    // slide before.
    GlobalRef::currentRollColors = {};
    GlobalRef::currentRollLimits = {};
    if (passed.empty()) return;
    const Color first = passed.front();
    GlobalRef::currentRollColors.push_back(first);
    GlobalRef::currentRollLimits.push_back(-0.5f);
    const float share = 1.0f / static_cast<float>(passed.size());
    float limit = -0.5f;
    for (std::size_t k = 1; k < passed.size(); ++k) {
        // The limit advances even for a tile that is skipped, which keeps later stripes in step
        // with their tiles. Passing A, A, B, B gives a share of 0.25, limits -0.5, 0, 0.25 and
        // colours A, B, B.
        limit += share;
        if (passed[k] == first) continue;
        GlobalRef::currentRollLimits.push_back(limit);
        GlobalRef::currentRollColors.push_back(passed[k]);
    }
}
}  // namespace

IntGrid LevelController::initialGrid() {
    // clang-format off
    return {15, 15, {
        1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
        1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
        1, 1, 0, 1, 1, 1, 1, 2, 1, 2, 1, 2, 1, 1, 1,
        1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
        1, 1, 0, 1, 1, 1, 1, 2, 1, 2, 1, 2, 1, 0, 1,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
        1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1,
        1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1,
        1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1,
        1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1,
        1, 1, 0, 2, 1, 2, 1, 2, 1, 0, 1, 1, 1, 1, 1,
        1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1,
        1, 1, 1, 2, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1,
    }};
    // clang-format on
}

void LevelController::init() {
    Log::debug("initLevel");
    GlobalRef::levelControllerScript = this;
    std::vector<EdgeWallData> walls;
    // Grid text brings no edge walls, and without an asset the level becomes empty. When neither
    // source is there, the level keeps the cells it had.
    if (generateLevel) {
        Log::debug("asa");
        level = levelAsset ? readGridText(levelAsset->text) : IntGrid{};
    } else if (BlockGrid* blockGrid = grid ? grid->getComponent<BlockGrid>() : nullptr) {
        // This fills the block grid's cells and walls, so it must come before they are copied
        // below.
        blockGrid->init();
        currentGrid = blockGrid;
        level = blockGrid->grid;
        walls = blockGrid->walls;
    } else {
        Log::info("initLevel: the level node carries no BlockGrid");
    }
    // Both take their size from the level, so they follow the choice of source. Zero marks wipe
    // whatever an earlier level left.
    wallMasks_ = edgeWallMasks(level.rows, level.cols, walls);
    currentColors = IntGrid::filled(level.rows, level.cols, 0);
}

Vec3 LevelController::anchor() const {
    if (currentGrid) return currentGrid->node().position();
    if (grid) return grid->position();
    return node().position();
}

// With the anchor at x = 0, 15 columns start at -7.5 + 0.5 = -7 and 4 columns at -2. A
// whole-number anchor thus gives whole-number column centres for odd and even widths alike.
float LevelController::getOffsetX() const {
    const float offset = anchor().x - static_cast<float>(level.cols) * 0.5f;
    return level.cols % 2 == 1 ? offset + 0.5f : offset;
}

Vec3 LevelController::getPositionAt(int row, int col) const {
    return {getOffsetX() + static_cast<float>(col), 0.0f, anchor().z - static_cast<float>(row)};
}

Vec2 LevelController::getIndexAtPos(Vec3 pos) const {
    // The row is the plain distance from the anchor, not rounded, while the column below needs an
    // exact match with the x that getPositionAt gives.
    const float row = std::abs(anchor().z - pos.z);
    const float offsetX = getOffsetX();
    for (int c = 0; c < level.cols; ++c)
        if (offsetX + static_cast<float>(c) == pos.x) return {static_cast<float>(c), row};
    return {0.0f, row};
}

Vec2 LevelController::getDestinationIndex(MOVE_DIRECTION dir, Vec2 currentObjectIndex,
                                          int colCode) {
    const GridCell start{static_cast<int>(currentObjectIndex.y),
                         static_cast<int>(currentObjectIndex.x)};
    if (currentColors.rows != level.rows || currentColors.cols != level.cols)
        currentColors = IntGrid::filled(level.rows, level.cols, 0);
    // A level assigned without init has no walls of its own.
    if (wallMasks_.size() != level.cells.size()) wallMasks_.assign(level.cells.size(), 0);
    if (currentColors.contains(start.row, start.col))
        currentColors.at(start.row, start.col) = colCode;

    const GridCell stop = slideDestination(level, wallMasks_, start, dir, [this](GridCell cell) {
        for (const Vec2& taken : takenPositions)
            if (taken.x == static_cast<float>(cell.col) && taken.y == static_cast<float>(cell.row))
                return true;
        return false;
    });

    std::vector<Color> passed;
    // The walk ends only on reaching stop, so stop must lie on the straight line from start in
    // this direction. When the sponge cannot move, nothing is passed and the stripes end up empty.
    for (GridCell cell = start; cell != stop;) {
        cell = stepFrom(cell, dir);
        if (tileColorAt)
            if (const std::optional<Color> color = tileColorAt(cell.row, cell.col))
                passed.push_back(*color);
        currentColors.at(cell.row, cell.col) = colCode;
    }
    setRollStripes(passed);
    return {static_cast<float>(stop.col), static_cast<float>(stop.row)};
}

bool LevelController::isColoredCorrectly() const {
    // Marks of another size than the level count as 0, which fails every colour goal; a level
    // without colour goals passes.
    const bool marked = currentColors.rows == level.rows && currentColors.cols == level.cols;
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.cols; ++c) {
            const int mark = marked ? currentColors.at(r, c) : 0;
            if (level.at(r, c) >= CellCode::firstColor && mark != level.at(r, c)) return false;
        }
    return true;
}
