#pragma once
// DrawObjectTailController: a lively tail while the sponge slides, a calm one at rest. The
// tail's parameters are written only when the sponge starts or stops moving.
#include "platform/core/component.h"
#include "platform/core/ref.h"

class DrawObjectController;
class TailAnimator;

class DrawObjectTailController : public Component {
public:
    Ref<TailAnimator> tailAnimator;
    Ref<DrawObjectController> drawObjectController;
    bool tailAnimator_isMoving = false;
    float tail_Amount_moving = 0.0f;
    float tail_Slithery_moving = 0.0f;
    float tail_AngleLimit_moving = 0.0f;
    float tail_Amount_static = 0.0f;
    float tail_Slithery_static = 0.0f;
    float tail_AngleLimit_static = 0.0f;

    void awake() override;
    void update() override;

private:
    void apply(float amount, float slithery, float angleLimit);
};
