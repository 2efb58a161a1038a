#pragma once
// JsonParser.ParseLevelData: the cell codes of a parsed level document.
#include "core/int_grid.h"
#include "platform/json/json.h"

// Larger grids are refused by the reader; ParseLevelData gives an empty grid for them rather than
// allocating without bound.
inline constexpr long long maxGridCells = 1 << 20;

class JsonParser {
public:
    // One row per entry of "gridData", as many columns as row 0 has. A shorter row leaves its
    // missing cells at 0; the cells of a longer row past row 0's width are dropped (the reader
    // refuses such documents). Never throws.
    static IntGrid ParseLevelData(const Json& data);
};
