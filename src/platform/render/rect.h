#pragma once
// Rect: an axis-aligned rectangle, y upward (UI layout and text boxes).
#include "platform/math/types.h"

struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};
