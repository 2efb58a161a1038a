#pragma once
// VirtualCamera: a way of looking at the scene that the main camera's CameraBrain takes over
// while it is the enabled virtual camera of highest priority (the most recently enabled one among
// equals). It sits at its node, or at `follow` plus followOffset; it looks along its node's
// forward, or at `lookAt`. With controlsLens it also sets the camera's lens.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/types.h"

struct CameraPose {
    Vec3 position{0.0f};
    Quat rotation = kIdentityRotation;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
};

class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<Node> follow;
    Vec3 followOffset{0.0f, 0.0f, -10.0f};  // world units from the followed node
    Ref<Node> lookAt;
    bool controlsLens = false;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;

    CameraPose pose() const;
    // The enabled virtual camera that should be live now, or nullptr.
    static VirtualCamera* highestPriority();

    void onEnable() override;
    void onDisable() override;
};
