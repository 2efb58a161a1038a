/*
 * Converts colour and pattern values to names and back through two tables in which a name's
 * position stands for its value. Colours use the position as it is; patterns are shifted by one
 * both ways. An unknown value gives an empty name, an unknown name gives nothing.
 */
#include "core/catalogue_enums.h"

#include <array>

namespace {
// The order must follow ColorEnum: PINK is at position 3 because its value is 3. A name left out
// would shift those after it and leave an empty one at the end.
constexpr std::array<std::string_view, colorEnumCount> colorNames{
    "BLUE_LIGHT", "BLUE_DARK",    "YELLOW", "PINK",        "GREEN",       "LIME",
    "PURPLE",     "BLACK",        "GRAY",   "BROWN_LIGHT", "BROWN_DARK",  "ORANGE",
    "RED",        "WHITE",        "ROSE",   "TEAL",        "OXFORD_BLUE", "DARK_SEA_GREEN",
    "PEACH_PINK", "YELLOW_GREEN", "GOLD",   "MAROON"};

constexpr std::array<std::string_view, patternEnumCount> patternNames{
    "SINGLE_DOT", "SINGLE_DOT_SMALL", "STAR",         "SQUARE", "STAR_COMPLEX", "TARGET",
    "SUN",        "FLOWER",           "FOUR_SQUARES", "DICE",   "PLUS",         "OTHER"};
constexpr int firstPatternValue = 1;

template <std::size_t N>
std::optional<int> positionOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return std::nullopt;
}
}  // namespace

std::string_view colorEnumName(ColorEnum color) {
    const auto position = static_cast<std::size_t>(color);
    return position < colorNames.size() ? colorNames[position] : std::string_view{};
}

std::optional<ColorEnum> colorEnumFromName(std::string_view name) {
    const std::optional<int> position = positionOf(colorNames, name);
    if (!position) return std::nullopt;
    return static_cast<ColorEnum>(*position);
}

std::string_view patternEnumName(PatternEnum pattern) {
    // Pattern 0 gives -1, which becomes a huge unsigned number, so the one comparison below
    // rejects values under and over the range.
    const auto position = static_cast<std::size_t>(static_cast<int>(pattern) - firstPatternValue);
    return position < patternNames.size() ? patternNames[position] : std::string_view{};
}

std::optional<PatternEnum> patternEnumFromName(std::string_view name) {
    const std::optional<int> position = positionOf(patternNames, name);
    if (!position) return std::nullopt;
    // STAR is found at position 2 and becomes value 3.
    return static_cast<PatternEnum>(*position + firstPatternValue);
}
