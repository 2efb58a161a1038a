#pragma once
// SetRandomRotation: gives its node a random local Euler angle, within a range, on each chosen
// axis when the scene starts.
#include "platform/core/component.h"

class SetRandomRotation : public Component {
public:
    bool X = false;
    bool Y = false;
    bool Z = false;
    float xRotMin = 0.0f;
    float xRotMax = 0.0f;
    float yRotMin = 0.0f;
    float yRotMax = 0.0f;
    float zRotMin = 0.0f;
    float zRotMax = 0.0f;

    void start() override;
};
