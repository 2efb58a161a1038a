#pragma once
// DrawObjectDeformController: gives the sponge's deform mesh the body's material, and plays the
// wall hit once in the first frame the sponge is seen standing after a slide.
#include "core/move_direction.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

class Animation;
class DrawObjectController;

class DrawObjectDeformController : public Component {
public:
    Ref<DrawObjectController> _drawObject;
    Ref<Animation> _animation;  // its node's first child holds the deform mesh
    bool queueDeform = false;

    void Deform(MOVE_DIRECTION direction);

    void awake() override;
    void start() override;
    void update() override;
};
