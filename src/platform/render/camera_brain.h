#pragma once
// CameraBrain: on the main camera's node, it places the camera where the live virtual camera
// says, in the engine's late phase (after update and routines, so followed nodes have moved).
// When another virtual camera goes live it blends from where the camera is (even mid-blend) to
// the new one over blendTime seconds of game time, easing in and out. The first virtual camera,
// and a blendTime of 0, cut at once.
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/render/virtual_camera.h"

class CameraBrain : public Component {
public:
    float blendTime = 2.0f;

    VirtualCamera* activeVirtualCamera() const { return active_.get(); }
    bool isBlending() const { return blending_; }
    // How far the blend has come in time, 0 to 1; 1 when not blending.
    float blendProgress() const;

    void onEnable() override;
    void onDisable() override;

    // Called by CameraBrainService in the engine's late phase.
    void lateStep();

private:
    CameraPose current() const;
    void apply(const CameraPose& pose);

    Ref<VirtualCamera> active_;
    CameraPose from_;
    bool blending_ = false;
    float elapsed_ = 0.0f;
};

// Runs every enabled brain in the late phase of the frame; added by the platform start-up.
class CameraBrainService final : public FrameService {
public:
    void lateUpdate() override;
};
