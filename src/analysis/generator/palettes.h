#pragma once
// Colour sets for generated levels: groups of one to four catalogue colours that look well
// together on the pale floor, in the order the sponges receive them.
#include <span>
#include <vector>

#include "core/catalogue_enums.h"

inline constexpr int maxPaletteSize = 4;

// The groups of `size` colours (1 to maxPaletteSize).
std::span<const std::vector<ColorEnum>> palettesOfSize(int size);
