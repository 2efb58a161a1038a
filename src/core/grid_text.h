#pragma once
// The older grid text: one row per line, every cell one character followed by a blank.
#include <string_view>

#include "core/int_grid.h"

// Rows are the pieces between line feeds (a text ending in a line feed gives a last row of zeros);
// the width is the first row's length / 2; in each row every blank-separated token but the last
// is a cell. Tokens past the width are dropped and a token that is no integer reads as 0.
IntGrid readGridText(std::string_view text);
