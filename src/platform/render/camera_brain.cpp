/*
 * Moves the node of each enabled brain to the pose of the highest-priority virtual camera. A step
 * picks that virtual camera, starts a blend if it differs from the active one, and writes the
 * resulting pose to the node and, when the lens is controlled, to its Camera. A blend starts from
 * the pose read back from the node, so the node itself carries the state from one frame to the
 * next.
 */
#include "platform/render/camera_brain.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/math/interpolation.h"
#include "platform/render/camera.h"
#include "platform/render/enabled_list.h"

namespace {
float easeInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

CameraPose blend(const CameraPose& a, const CameraPose& b, float weight) {
    return {math::lerp(a.position, b.position, weight), math::slerp(a.rotation, b.rotation, weight),
            math::lerp(a.fieldOfView, b.fieldOfView, weight),
            math::lerp(a.orthographicSize, b.orthographicSize, weight)};
}
}  // namespace

void CameraBrainService::lateUpdate() {
    // A copy, so that a step which enables or disables a brain does not change the list being
    // walked.
    const std::vector<CameraBrain*> brains = EnabledList<CameraBrain>::items();
    for (CameraBrain* brain : brains) brain->lateStep();
}

void CameraBrain::onEnable() {
    EnabledList<CameraBrain>::add(this);
}

void CameraBrain::onDisable() {
    EnabledList<CameraBrain>::remove(this);
}

float CameraBrain::blendProgress() const {
    return blending_ && blendTime > 0.0f ? std::clamp(elapsed_ / blendTime, 0.0f, 1.0f) : 1.0f;
}

CameraPose CameraBrain::current() const {
    CameraPose pose{node().position(), node().rotation()};
    if (const auto* camera = node().getComponent<Camera>()) {
        pose.fieldOfView = camera->fieldOfView;
        pose.orthographicSize = camera->orthographicSize;
    }
    return pose;
}

void CameraBrain::apply(const CameraPose& pose) {
    node().setPosition(pose.position);
    node().setRotation(pose.rotation);
    auto* camera = node().getComponent<Camera>();
    if (camera && active_ && active_->controlsLens) {
        camera->fieldOfView = pose.fieldOfView;
        camera->orthographicSize = pose.orthographicSize;
    }
}

void CameraBrain::lateStep() {
    VirtualCamera* live = VirtualCamera::highestPriority();
    if (!live) {
        // The node stays where it is, and the next virtual camera to go live counts as the first
        // and cuts.
        active_.reset();
        blending_ = false;
        return;
    }
    if (live != active_.get()) {
        const bool first = !active_;
        from_ = current();
        active_ = live;
        blending_ = !first && blendTime > 0.0f;
        // The frame of the switch still shows the old pose. With a blendTime of 2, half a second
        // later t is 0.25 and the eased weight about 0.16.
        elapsed_ = 0.0f;
    } else if (blending_) {
        elapsed_ += Time::deltaTime();
        if (elapsed_ >= blendTime) blending_ = false;
    }
    CameraPose target = live->pose();
    if (!live->controlsLens) {  // the lens stays the camera's own
        target.fieldOfView = from_.fieldOfView;
        target.orthographicSize = from_.orthographicSize;
    }
    // blending_ holds only while elapsed_ is below blendTime, so the division is never by zero.
    apply(blending_ ? blend(from_, target, easeInOut(elapsed_ / blendTime)) : target);
}
