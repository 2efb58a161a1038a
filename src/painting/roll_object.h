#pragma once
// RollObject: one paint-roller strip of the level. When its roll ends it is flung toward its
// out-of-screen marker, keeps curling while it flies, and 1.5 s later is parked where it landed.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

class RollDeformer;
class Rigidbody;

class RollObject : public Component {
public:
    static constexpr float kParkDelay = 1.5f;
    static constexpr float kFlyingCurl = 3.0f;       // the coil's length while it flies
    static constexpr float kFlyingCurlSpeed = 4.0f;  // units per second

    Ref<Node> startPosition;
    Ref<Node> endPosition;
    Ref<Node> outOfScreenPos;
    Ref<RollDeformer> rollDeformer;
    Ref<Node> rollPlane;
    Ref<Node> rollerTransformAdjustChild;
    bool reachedEnd = false;
    float pushForce = 3.0f;
    bool launched = false;
    Ref<Rigidbody> rb;

    void launchInAir();

    void start() override;
    void update() override;

private:
    Routine resetAfterDelay();
};
