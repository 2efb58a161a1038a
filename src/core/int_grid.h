#pragma once
// A rows x cols grid of integers, first index row, second column, stored row by row.
#include <cassert>
#include <vector>

struct IntGrid {
    int rows = 0;
    int cols = 0;
    std::vector<int> cells;

    static IntGrid filled(int rows, int cols, int value) {
        return {rows, cols, std::vector<int>(static_cast<std::size_t>(rows) * cols, value)};
    }

    bool contains(int row, int col) const {
        return row >= 0 && row < rows && col >= 0 && col < cols;
    }
    int& at(int row, int col) {
        assert(contains(row, col));
        return cells[static_cast<std::size_t>(row) * cols + col];
    }
    int at(int row, int col) const {
        assert(contains(row, col));
        return cells[static_cast<std::size_t>(row) * cols + col];
    }
    bool operator==(const IntGrid&) const = default;
};
