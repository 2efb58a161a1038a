/*
 * Turns the "gridData" member of a parsed document into a rectangular grid of ints, giving an
 * empty grid when that member cannot be used.
 */
#include "core/json_parser.h"

IntGrid JsonParser::ParseLevelData(const Json& data) {
    if (!data.is_object()) return {};
    const auto gridData = data.find("gridData");
    if (gridData == data.end() || !gridData->is_array() || gridData->empty()) return {};
    const Json& firstRow = gridData->front();
    const long long rows = static_cast<long long>(gridData->size());
    const long long cols = firstRow.is_array() ? static_cast<long long>(firstRow.size()) : 0;
    // The row count is tested on its own too: an empty first row makes the product 0 however many
    // rows follow.
    if (rows * cols > maxGridCells || rows > maxGridCells) return {};

    IntGrid grid = IntGrid::filled(static_cast<int>(rows), static_cast<int>(cols), 0);
    int r = 0;
    for (const Json& row : *gridData) {
        if (row.is_array()) {
            int c = 0;
            for (auto cell = row.begin(); cell != row.end() && c < grid.cols; ++cell, ++c)
                grid.at(r, c) = readInt(*cell);
        }
        ++r;
    }
    return grid;
}
