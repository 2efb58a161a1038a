#pragma once
// Checks of a level document beyond its content: how a value reads as an integer, the known
// member name nearest to one that no reader knows, and rows shorter than the grid.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/json/json.h"

enum class IntegerForm {
    Whole,       // a number or decimal text with no fraction
    Fractional,  // read cut toward zero
    NotANumber,  // reads as 0
};
IntegerForm integerForm(const Json& value);

// The known name closest to `name` by edit distance (the first of equals); empty when none is
// known.
std::string_view nearestName(std::string_view name, std::span<const std::string_view> known);

// The warning for row `row` of `cells` cells in a grid as wide as row 0 (`width`): every row has
// one length, and a short one's missing cells read as empty. Nothing for a row of full length.
std::optional<std::string> shortRowWarning(std::size_t row, std::size_t cells, std::size_t width);
