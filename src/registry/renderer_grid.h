#pragma once
// RendererGrid: the renderers of the level's tiles by cell, empty where a cell holds no tile.
#include <vector>

#include "platform/core/ref.h"

class MeshRenderer;

struct RendererGrid {
    int rows = 0;
    int cols = 0;
    std::vector<Ref<MeshRenderer>> cells;
    static RendererGrid sized(int rows, int cols) {
        RendererGrid grid;
        grid.rows = rows;
        grid.cols = cols;
        grid.cells.resize(static_cast<size_t>(rows * cols));
        return grid;
    }
    bool contains(int row, int col) const {
        return row >= 0 && row < rows && col >= 0 && col < cols;
    }
    Ref<MeshRenderer>& at(int row, int col) { return cells[static_cast<size_t>(row * cols + col)]; }
};
