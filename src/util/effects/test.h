#pragma once
// Test: doubles the tiling of its renderer's own material when the scene starts.
#include "platform/core/component.h"

class Test : public Component {
public:
    static constexpr float kTilingFactor = 2.0f;

    void start() override;
};
