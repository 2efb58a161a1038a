#pragma once
// LevelData: the colour and pattern lists of the level being played (colour code 101 + i is
// drawColors[i], pattern index i is drawPatterns[i]), kept from one level start to the next so
// the end of a level can still read them.
#include <vector>

#include "core/catalogue_enums.h"
#include "platform/render/color.h"

class LevelData {
public:
    static inline std::vector<ColorEnum> drawColors;
    static inline std::vector<PatternEnum> drawPatterns;
    static inline std::vector<ColorEnum> drawColorsNextLevel;
    static inline std::vector<Color> trailColors;

    // Called at the start of every level, before it is built.
    static void clean();
};
