#pragma once
// The logical board as `daub simulate` reports it: solved, coloured correctly, every sponge's cell
// and paint, every tile's goal and paint.
#include "core/logical_board.h"
#include "platform/json/json.h"

Json boardReport(const LogicalBoard& board);
