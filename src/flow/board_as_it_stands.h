#pragma once
// The level being played as the logical board sees it: its played document with the sponges'
// cells and the tiles' paints taken from the scene, for a search from the board as it stands.
#include <optional>

#include "core/logical_board.h"

class GameController;

// Nothing when the scene has no usable level or its sponges and tiles do not match it.
std::optional<LogicalBoard> boardAsItStands(const GameController& game);
