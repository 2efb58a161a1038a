#pragma once
// InteractionArea: the sponge's paint roller. Each slide lays the level's next strip over the
// path, coloured with the paint the path showed, and winds it up behind the sponge as it goes;
// near the end the strip is launched.
#include <vector>

#include "core/move_direction.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/types.h"
#include "platform/render/color.h"

class RollDeformer;
class RollObject;

class InteractionArea : public Component {
public:
    static constexpr float kLeadDistance = 0.8f;
    static constexpr float kLaunchBeforeEnd = 0.4f;
    static constexpr float kStripHeight = 0.45f;

    std::vector<Ref<Node>> rollObjects;
    Ref<Node> startPosTransform;
    Ref<Node> endPosTransform;
    Ref<Node> outOfScreenPos;
    Ref<RollDeformer> rollDeformer;
    float maxTravelDistance = 0.0f;
    bool reachedEnd = false;
    Ref<Node> rollPlane;
    Ref<Node> rollerTransformAdjustChild;
    Vec3 travelDirection{0.0f};
    bool isStill = true;
    Ref<RollObject> currentRollObject;

    Routine setRollObject(Vec3 _startPos, Vec3 _endPos, Color col, MOVE_DIRECTION moveDir);

    void start() override;
    void update() override;

private:
    // Takes the strip at the shared index and copies its parts; false when it has none.
    bool takeStrip();
    void layStrip(Vec3 startPos, Vec3 endPos, Color col, MOVE_DIRECTION moveDir);
};
