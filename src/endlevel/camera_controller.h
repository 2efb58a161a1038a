#pragma once
// CameraController: centres the camera rig on the level and moves the play camera to the
// placement the size tables give for it.
#include "platform/core/component.h"

class CameraController : public Component {
public:
    static constexpr float kPlayPitch = 0.8f;  // degrees

    Ref<Node> camPlay;
    Ref<Node> camFinalMoment;
    bool isRetry = false;
    bool ignoreThisScript = false;

    void AlignToLevel();
    void DisableFinalMomentCam();
};
