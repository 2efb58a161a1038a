#pragma once
// Every slide a sponge could make with no other sponge in the way, worked out once per level: for
// each place and direction, the run of cells it would enter up to the wall, block or edge that
// stops it. Another sponge can only cut such a run short, so a search steps along a stored run
// instead of testing the grid at every step.
#include <cstdint>
#include <vector>

#include "core/logical_board.h"

class SlideTable {
public:
    // The cells first, first + stride, … (length of them), as grid indexes row by row.
    struct Slide {
        std::uint32_t first = 0;
        std::uint32_t length = 0;
        std::int32_t stride = 0;
        std::uint32_t cell(std::uint32_t step) const {
            return first + static_cast<std::uint32_t>(static_cast<std::int64_t>(step) * stride);
        }
    };

    // Places are the grid's cells row by row, then one place for each sponge that starts off the
    // grid: it can only move in from there.
    explicit SlideTable(const LogicalBoard& board);

    std::uint32_t gridCellCount() const { return gridCells_; }
    std::uint32_t placeCount() const { return static_cast<std::uint32_t>(slides_.size() / 4); }
    // The place a sponge of the board starts on.
    std::uint32_t startPlace(int sponge) const { return startPlaces_[sponge]; }
    // Per grid cell, the index of its tile in the board's tiles, or -1.
    const std::vector<std::int32_t>& tileOfCell() const { return tileOfCell_; }

    const Slide& slide(std::uint32_t place, MOVE_DIRECTION direction) const {
        return slides_[std::size_t{place} * 4 + static_cast<std::size_t>(direction)];
    }

private:
    std::uint32_t gridCells_ = 0;
    std::vector<std::uint32_t> startPlaces_;
    std::vector<std::int32_t> tileOfCell_;
    std::vector<Slide> slides_;  // per place and direction
};
