#pragma once
// DrawObjData: one sponge placed in the editor.
#include <string>

#include "platform/math/types.h"

struct DrawObjData {
    Vec2 indexInGrid{0.0f};  // x: the level's row, y: the column
    int colorCode = 0;
    std::string patternCode;  // empty: no stamp

    bool operator==(const DrawObjData&) const = default;
};
