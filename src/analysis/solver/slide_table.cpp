/*
 * Fills the table in the order its lookups count on. Sponges get their start places first, which
 * settles how many places lie off the grid; then four slides are appended for each place, cells
 * before off-grid places. Nothing stores a slide's index, so allMoveDirections must run in the
 * enum's numeric order for place * 4 + direction to find it.
 */
#include "analysis/solver/slide_table.h"

#include <cstdlib>

namespace {
std::uint32_t indexOf(const LogicalBoard& board, GridCell cell) {
    return static_cast<std::uint32_t>(cell.row) * static_cast<std::uint32_t>(board.cols()) +
           static_cast<std::uint32_t>(cell.col);
}

SlideTable::Slide slideFrom(const LogicalBoard& board, GridCell from, MOVE_DIRECTION direction) {
    const GridCell stop = slideDestination(board.cellCodes(), board.edgeWalls(), from, direction,
                                           [](GridCell) { return false; });
    if (stop == from) return {};
    const GridStep step = stepOf(direction);
    const GridCell first = stepFrom(from, direction);
    // The stop shares a row or column with the first cell, so one difference is 0, and the 1
    // counts the first cell itself: entering at column 3 and stopping at column 5 gives 2 + 1 = 3.
    const std::uint32_t length = static_cast<std::uint32_t>(std::abs(stop.row - first.row) +
                                                            std::abs(stop.col - first.col)) +
                                 1;
    return {indexOf(board, first), length, step.row * board.cols() + step.col};
}
}  // namespace

SlideTable::SlideTable(const LogicalBoard& board)
    : gridCells_(static_cast<std::uint32_t>(board.rows()) *
                 static_cast<std::uint32_t>(board.cols())) {
    std::vector<GridCell> offGrid;
    for (int k = 0; k < board.spongeCount(); ++k) {
        const GridCell cell = board.spongeCells()[k];
        if (board.cellCodes().contains(cell.row, cell.col)) {
            startPlaces_.push_back(indexOf(board, cell));
        } else {
            startPlaces_.push_back(gridCells_ + static_cast<std::uint32_t>(offGrid.size()));
            offGrid.push_back(cell);
        }
    }
    tileOfCell_.reserve(gridCells_);
    slides_.reserve((std::size_t{gridCells_} + offGrid.size()) * 4);
    for (int r = 0; r < board.rows(); ++r)
        for (int c = 0; c < board.cols(); ++c) {
            tileOfCell_.push_back(board.tileAt({r, c}));
            for (MOVE_DIRECTION direction : allMoveDirections)
                slides_.push_back(slideFrom(board, {r, c}, direction));
        }
    // Must follow the order in which offGrid was filled, or the places handed out above would find
    // another sponge's slides.
    for (const GridCell& cell : offGrid)
        for (MOVE_DIRECTION direction : allMoveDirections)
            slides_.push_back(slideFrom(board, cell, direction));
}
