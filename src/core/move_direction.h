#pragma once
// The four swipe directions and the grid step each one takes. Row 0 is the far edge of a level.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class MOVE_DIRECTION : std::uint8_t { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

inline constexpr std::array<MOVE_DIRECTION, 4> allMoveDirections{
    MOVE_DIRECTION::UP, MOVE_DIRECTION::DOWN, MOVE_DIRECTION::LEFT, MOVE_DIRECTION::RIGHT};

struct GridStep {
    int row = 0;
    int col = 0;
};

constexpr GridStep stepOf(MOVE_DIRECTION direction) {
    switch (direction) {
        case MOVE_DIRECTION::UP:
            return {-1, 0};
        case MOVE_DIRECTION::DOWN:
            return {1, 0};
        case MOVE_DIRECTION::LEFT:
            return {0, -1};
        case MOVE_DIRECTION::RIGHT:
            return {0, 1};
    }
    return {};
}

constexpr MOVE_DIRECTION opposite(MOVE_DIRECTION direction) {
    switch (direction) {
        case MOVE_DIRECTION::UP:
            return MOVE_DIRECTION::DOWN;
        case MOVE_DIRECTION::DOWN:
            return MOVE_DIRECTION::UP;
        case MOVE_DIRECTION::LEFT:
            return MOVE_DIRECTION::RIGHT;
        case MOVE_DIRECTION::RIGHT:
            return MOVE_DIRECTION::LEFT;
    }
    return direction;
}

// "UP", "DOWN", "LEFT", "RIGHT": the names the command line and logs use.
std::string_view directionName(MOVE_DIRECTION direction);
std::optional<MOVE_DIRECTION> directionFromName(std::string_view name);
