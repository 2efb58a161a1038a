#pragma once
// The colour and pattern names that level documents use, with their fixed values. Names match
// exactly (case-sensitive): "blue_light" names no colour.
#include <optional>
#include <string_view>

enum class ColorEnum : int {
    BLUE_LIGHT = 0,
    BLUE_DARK = 1,
    YELLOW = 2,
    PINK = 3,
    GREEN = 4,
    LIME = 5,
    PURPLE = 6,
    BLACK = 7,
    GRAY = 8,
    BROWN_LIGHT = 9,
    BROWN_DARK = 10,
    ORANGE = 11,
    RED = 12,
    WHITE = 13,
    ROSE = 14,
    TEAL = 15,
    OXFORD_BLUE = 16,
    DARK_SEA_GREEN = 17,
    PEACH_PINK = 18,
    YELLOW_GREEN = 19,
    GOLD = 20,
    MAROON = 21,
};
inline constexpr int colorEnumCount = 22;

// Values start at 1: there is no pattern 0.
enum class PatternEnum : int {
    SINGLE_DOT = 1,
    SINGLE_DOT_SMALL = 2,
    STAR = 3,
    SQUARE = 4,
    STAR_COMPLEX = 5,
    TARGET = 6,
    SUN = 7,
    FLOWER = 8,
    FOUR_SQUARES = 9,
    DICE = 10,
    PLUS = 11,
    OTHER = 12,
};
inline constexpr int patternEnumCount = 12;

std::string_view colorEnumName(ColorEnum color);
std::optional<ColorEnum> colorEnumFromName(std::string_view name);

std::string_view patternEnumName(PatternEnum pattern);
std::optional<PatternEnum> patternEnumFromName(std::string_view name);
