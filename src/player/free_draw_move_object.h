#pragma once
// FreeDrawMoveObject: in free-draw mode the sponge glides toward the floor tile under the finger.
#include "platform/core/component.h"
#include "platform/math/types.h"

class FreeDrawMoveObject : public Component {
public:
    static constexpr float kFollowSpeed = 15.0f;

    Vec3 currentTargetPos{0.0f};
    int currentIndexInTakenPositions = 0;
    bool isFolowing = false;

    void start() override;
    void update() override;
};
