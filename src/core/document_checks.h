#pragma once
// Checks of a level document beyond its content: how a value reads as an integer, and the known
// member name nearest to one that no reader knows.
#include <span>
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
