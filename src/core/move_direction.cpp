/*
 * Turns directions into names and back; the name table is indexed by the enum's values, so both
 * must keep the same order.
 */
#include "core/move_direction.h"

namespace {
constexpr std::array<std::string_view, 4> names{"UP", "DOWN", "LEFT", "RIGHT"};
}

std::string_view directionName(MOVE_DIRECTION direction) {
    return names[static_cast<std::size_t>(direction)];
}

std::optional<MOVE_DIRECTION> directionFromName(std::string_view name) {
    for (MOVE_DIRECTION direction : allMoveDirections)
        if (directionName(direction) == name) return direction;
    return std::nullopt;
}
