#pragma once
// Swipe lists as text, "K:DIR K:DIR …": K the sponge's number in "drawObjData", DIR one of UP,
// DOWN, LEFT, RIGHT. The command line reads them and the solver writes them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/move_direction.h"

struct SpongeMove {
    int sponge = 0;
    MOVE_DIRECTION direction = MOVE_DIRECTION::UP;
    bool operator==(const SpongeMove&) const = default;
};

struct MoveListRead {
    std::vector<SpongeMove> moves;
    std::string error;  // empty when the whole text was read
};

// Moves are separated by blanks, tabs or line breaks. A sponge number must be a whole number
// from 0 to spongeCount - 1.
MoveListRead readMoveList(std::string_view text, int spongeCount);
std::string writeMoveList(const std::vector<SpongeMove>& moves);
