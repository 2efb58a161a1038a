#pragma once
// The slide rule: a sponge steps from its cell in one direction and stops before the first cell
// it may not enter: outside the grid, a border or wall block, a cell some sponge holds, or across
// an edge wall. Plain data, so the grid model and the logical board share it.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/int_grid.h"
#include "core/level_document.h"
#include "core/move_direction.h"

struct GridCell {
    int row = 0;
    int col = 0;
    bool operator==(const GridCell&) const = default;
};

constexpr GridCell stepFrom(GridCell cell, MOVE_DIRECTION direction) {
    const GridStep step = stepOf(direction);
    return {cell.row + step.row, cell.col + step.col};
}

constexpr bool stopsSlide(int cellCode) {
    return cellCode == CellCode::border || cellCode == CellCode::wallBlock;
}

constexpr std::uint8_t directionBit(MOVE_DIRECTION direction) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(direction));
}

// The edge a wall code stands on: 1 far (UP), 2 right, 3 near (DOWN), 4 left. Other codes put
// the piece on the cell's centre, where the logical model lets it stop nothing.
std::optional<MOVE_DIRECTION> wallEdge(int wallCode);

// Per cell, row by row, a bit per direction whose edge may not be crossed: set by a wall on that
// edge of the cell or on the facing edge of the neighbour, so the two cells agree. Walls on cells
// outside the grid add nothing: every edge they could stand on is the grid's own edge.
std::vector<std::uint8_t> edgeWallMasks(int rows, int cols, std::span<const EdgeWallData> walls);

// The cell where the slide stops; `start` itself when the first step is blocked. `isTaken(cell)`
// says whether a sponge holds a cell.
template <typename IsTaken>
GridCell slideDestination(const IntGrid& codes, std::span<const std::uint8_t> wallMasks,
                          GridCell start, MOVE_DIRECTION direction, IsTaken&& isTaken) {
    const GridStep step = stepOf(direction);
    const std::uint8_t entryEdge = directionBit(opposite(direction));
    GridCell at = start;
    for (;;) {
        // In 64 bits: a start cell at the edge of the int range must not overflow its step.
        const long long nextRow = static_cast<long long>(at.row) + step.row;
        const long long nextCol = static_cast<long long>(at.col) + step.col;
        if (nextRow < 0 || nextRow >= codes.rows || nextCol < 0 || nextCol >= codes.cols) break;
        const GridCell next{static_cast<int>(nextRow), static_cast<int>(nextCol)};
        const std::size_t index = static_cast<std::size_t>(next.row) * codes.cols + next.col;
        if (stopsSlide(codes.cells[index]) || (wallMasks[index] & entryEdge) || isTaken(next))
            break;
        at = next;
    }
    return at;
}
