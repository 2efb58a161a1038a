#pragma once
// The platform's JSON: nlohmann's ordered_json (members keep their order; a replaced value keeps
// its place, a new member goes last) plus the reading and writing rules of the game's documents.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

struct JsonDuplicateName {
    std::string name;
    std::string place;  // of its object: "drawObjData[1]", "a.b"; empty for the top
};

struct JsonReadResult {
    Json value;  // discarded when the text was refused
    // Names given again in their object, in text order: the tree keeps a name's first place and
    // its last value.
    std::vector<JsonDuplicateName> duplicateNames;
    std::string error;     // empty on success; otherwise what is wrong and where
    std::size_t line = 0;  // 1-based position of the fault in the original text
    std::size_t column = 0;

    explicit operator bool() const { return error.empty(); }
};

// Line feeds and carriage returns carry no meaning anywhere, inside strings too: they are dropped
// before parsing. Never throws.
JsonReadResult readJson(std::string_view text);

// No blanks or line breaks; a float that holds a whole number is written as an integer; text is
// kept as UTF-8 (an invalid sequence becomes U+FFFD rather than failing).
std::string writeCompact(const Json& value);

// A number, or a string holding a decimal number ("12", "-3", "4.7"), cut toward zero and clamped
// to the int range; anything else (missing, null, "abc", true, an array) reads as 0.
int readInt(const Json& value);
int readInt(const Json& object, std::string_view key);
