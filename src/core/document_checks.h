#pragma once
// Checks of a level document's text beyond its content: how a value reads as an integer, member
// names that no reader knows, and names given twice in one object (the JSON tree keeps only the
// last of them, so they are found in the text).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

struct DuplicateKey {
    std::string key;
    std::string where;  // the object's place: "document", "drawObjData[1]"
};
// Every member name given a second time in its object, in text order. `text` must be valid JSON
// once its line breaks are dropped (readJson accepted it).
std::vector<DuplicateKey> duplicateKeys(std::string_view text);
