/*
 * Turns a recipe into a level by playing its swipes on an all-tile floor and reading the picture
 * off the board. The grid is then rebuilt from border: painted cells first, then the wall blocks
 * beside them, and last the edge walls are filtered against the finished grid. Each step reads
 * what the one before wrote, so their order matters.
 */
#include "analysis/generator/recipe.h"

#include "core/logical_board.h"
#include "core/slide_rule.h"

LevelDocument playedDocument(const Recipe& recipe) {
    LevelDocument document;
    document.grid = recipe.floor;
    for (int& code : document.grid.cells)
        if (code == CellCode::unpaintable) code = CellCode::firstColor;
    document.walls = recipe.walls;
    document.sponges = recipe.sponges;
    document.colors = recipe.colors;
    document.patterns = recipe.patterns;
    document.disableAfterFirstMove = recipe.oneMoveSponge;
    return document;
}

namespace {
bool besidePaint(const LevelDocument& goal, GridCell cell) {
    for (MOVE_DIRECTION direction : allMoveDirections) {
        const GridCell next = stepFrom(cell, direction);
        if (goal.grid.contains(next.row, next.col) &&
            goal.grid.at(next.row, next.col) >= CellCode::firstColor)
            return true;
    }
    return false;
}

bool enterable(const IntGrid& grid, GridCell cell) {
    return grid.contains(cell.row, cell.col) && !stopsSlide(grid.at(cell.row, cell.col));
}
}  // namespace

LevelDocument realise(const Recipe& recipe) {
    LevelDocument goal = playedDocument(recipe);
    LogicalBoard board(goal);
    for (const SpongeMove& move : recipe.play) board.applySwipe(move.sponge, move.direction);

    const IntGrid& floor = recipe.floor;
    goal.grid = IntGrid::filled(floor.rows, floor.cols, CellCode::border);
    for (int r = 0; r < floor.rows; ++r)
        for (int c = 0; c < floor.cols; ++c) {
            if (floor.at(r, c) == CellCode::wallBlock) continue;
            const Paint paint = board.tilePaint(board.tileAt({r, c}));
            if (paint.colorCode < CellCode::firstColor) continue;
            // A crossed unpaintable cell goes back to its own code, and its colour and stamp stay
            // out of the goal.
            if (floor.at(r, c) == CellCode::unpaintable) {
                goal.grid.at(r, c) = CellCode::unpaintable;
                continue;
            }
            goal.grid.at(r, c) = paint.colorCode;
            if (paint.patternCode != noPattern)
                goal.goalPatterns.push_back({r, c, paint.patternCode});
        }
    // Needs its own pass: besidePaint also looks at cells below and to the right, which the first
    // pass has not yet filled.
    for (int r = 0; r < floor.rows; ++r)
        for (int c = 0; c < floor.cols; ++c)
            if (floor.at(r, c) == CellCode::wallBlock && besidePaint(goal, {r, c}))
                goal.grid.at(r, c) = CellCode::wallBlock;

    std::erase_if(goal.walls, [&](const EdgeWallData& wall) {
        const std::optional<MOVE_DIRECTION> edge = wallEdge(wall.wallCode);
        const GridCell cell{wall.row, wall.col};
        // The edge is tested first because an unknown wall code has none to dereference. A wall on
        // the grid's outer rim goes too, since the cell beyond it is not contained.
        return !edge || !enterable(goal.grid, cell) || !enterable(goal.grid, stepFrom(cell, *edge));
    });
    return goal;
}
