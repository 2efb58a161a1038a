/*
 * Turns the level's wall records into one bit mask per cell, the form slideDestination reads.
 * Records whose code names no edge, or whose cell is off the grid, are skipped.
 */
#include "core/slide_rule.h"

std::optional<MOVE_DIRECTION> wallEdge(int wallCode) {
    switch (wallCode) {
        case 1:
            return MOVE_DIRECTION::UP;
        case 2:
            return MOVE_DIRECTION::RIGHT;
        case 3:
            return MOVE_DIRECTION::DOWN;
        case 4:
            return MOVE_DIRECTION::LEFT;
        default:
            return std::nullopt;
    }
}

std::vector<std::uint8_t> edgeWallMasks(int rows, int cols, std::span<const EdgeWallData> walls) {
    std::vector<std::uint8_t> masks(static_cast<std::size_t>(rows) * cols, 0);
    auto inside = [&](GridCell cell) {
        return cell.row >= 0 && cell.row < rows && cell.col >= 0 && cell.col < cols;
    };
    auto mark = [&](GridCell cell, MOVE_DIRECTION edge) {
        if (inside(cell))
            masks[static_cast<std::size_t>(cell.row) * cols + cell.col] |= directionBit(edge);
    };
    for (const EdgeWallData& wall : walls) {
        const std::optional<MOVE_DIRECTION> edge = wallEdge(wall.wallCode);
        const GridCell cell{wall.row, wall.col};
        if (!edge || !inside(cell)) continue;
        mark(cell, *edge);
        // A slide tests only the edge by which it enters the next cell. Code 2 on (1,1) sets RIGHT
        // there and LEFT on (1,2); without the second bit, a slide to the right would cross the
        // wall.
        mark(stepFrom(cell, *edge), opposite(*edge));
    }
    return masks;
}
