/*
 * Keeps enabled virtual cameras in a shared list, picks one by priority and computes the pose it
 * asks for.
 */
#include "platform/render/virtual_camera.h"

#include "platform/math/rotation.h"
#include "platform/render/enabled_list.h"

CameraPose VirtualCamera::pose() const {
    CameraPose result;
    result.position = follow ? follow->position() + followOffset : node().position();
    result.rotation = node().rotation();
    if (lookAt) {
        const Vec3 toward = lookAt->position() - result.position;
        // With the target at the camera's own position there is no direction to look along, so the
        // node's rotation stays.
        if (glm::dot(toward, toward) > 1e-12f) result.rotation = math::lookRotation(toward);
    }
    result.fieldOfView = fieldOfView;
    result.orthographicSize = orthographicSize;
    return result;
}

VirtualCamera* VirtualCamera::highestPriority() {
    VirtualCamera* best = nullptr;
    // The >= lets the later entry of the list win a tie.
    for (VirtualCamera* candidate : EnabledList<VirtualCamera>::items())
        if (!best || candidate->priority >= best->priority) best = candidate;
    return best;
}

void VirtualCamera::onEnable() {
    EnabledList<VirtualCamera>::add(this);
}

void VirtualCamera::onDisable() {
    EnabledList<VirtualCamera>::remove(this);
}
