#pragma once
// How alike two levels are, as a player sees them: turned or mirrored, with other colours or
// stamps, or with one cell changed, a level is the one played before.
#include "core/level_document.h"

// Whether b is a under a rotation or mirroring and a renaming of colours and stamps, with at
// most one cell changed: a tile, a block, a stamp, an edge wall or a sponge's place or paint.
bool nearCopies(const LevelDocument& a, const LevelDocument& b);

// The tutorial's idea: one sponge round a ring of tiles along the grid's edge.
bool isEdgeRing(const LevelDocument& level);

// One sponge and one colour: a first stroke.
bool isSingleStroke(const LevelDocument& level);
