/*
 * Lays one strip per slide and winds it up frame by frame. setRollObject clears the end flag,
 * takeStrip copies the parts of the strip at GlobalRef::rollObjectInd, and layStrip places and
 * colours them and moves that index on. update then turns the node's distance to the end into a
 * rolled length for the deformer until the strip is launched. layStrip uses the copied parts
 * unchecked, so it may run only after takeStrip has returned true.
 */
#include "painting/interaction_area.h"

#include "painting/roll_deformer.h"
#include "painting/roll_object.h"
#include "platform/core/node.h"
#include "platform/math/rotation.h"
#include "platform/render/mesh_renderer.h"
#include "registry/global_ref.h"

namespace {
float yawFor(MOVE_DIRECTION dir) {
    switch (dir) {
        case MOVE_DIRECTION::UP:
            return 0.0f;
        case MOVE_DIRECTION::DOWN:
            return 180.0f;
        case MOVE_DIRECTION::LEFT:
            return -90.0f;
        case MOVE_DIRECTION::RIGHT:
            return 90.0f;
    }
    return 0.0f;
}
}  // namespace

void InteractionArea::start() {
    if (!rollObjects.empty() && rollObjects.front())
        if (auto* strip = rollObjects.front()->getComponent<RollObject>())
            rollPlane = strip->rollPlane;
}

bool InteractionArea::takeStrip() {
    if (rollObjects.empty()) return false;
    const int index = GlobalRef::rollObjectInd % static_cast<int>(rollObjects.size());
    Node* stripNode = rollObjects[static_cast<size_t>(index)].get();
    RollObject* strip = stripNode ? stripNode->getComponent<RollObject>() : nullptr;
    if (!strip) return false;
    currentRollObject = strip;
    // Strips come round again, so the flag left from the last launch has to be cleared or update
    // would not launch this one.
    strip->reachedEnd = false;
    startPosTransform = strip->startPosition;
    endPosTransform = strip->endPosition;
    outOfScreenPos = strip->outOfScreenPos;
    rollDeformer = strip->rollDeformer;
    rollPlane = strip->rollPlane;
    rollerTransformAdjustChild = strip->rollerTransformAdjustChild;
    return startPosTransform && endPosTransform && outOfScreenPos && rollDeformer && rollPlane &&
           rollerTransformAdjustChild;
}

Routine InteractionArea::setRollObject(Vec3 _startPos, Vec3 _endPos, Color col,
                                       MOVE_DIRECTION moveDir) {
    isStill = false;
    reachedEnd = false;
    if (takeStrip()) layStrip(_startPos, _endPos, col, moveDir);
    co_await Wait::nextFrame();
}

void InteractionArea::layStrip(Vec3 startPos, Vec3 endPos, Color col, MOVE_DIRECTION moveDir) {
    rollDeformer->RolledLenght = 0.0f;
    Vec3 angles = math::eulerAngles(rollPlane->localRotation());
    angles.y = yawFor(moveDir);
    rollPlane->setLocalRotation(math::fromEuler(angles));

    const Vec3 toEnd = endPos - node().position();
    // When the node already stands at the end, the direction becomes zero instead of a division by
    // zero.
    const float reach = glm::length(toEnd);
    travelDirection = reach < 1e-5f ? Vec3(0.0f) : toEnd / reach;
    startPosTransform->setPosition(startPos);
    endPosTransform->setPosition(endPos);
    outOfScreenPos->setPosition(endPos + 20.0f * travelDirection + Vec3(0.0f, 20.0f, 0.0f));

    if (auto* renderer = rollPlane->getComponentInChildren<MeshRenderer>())
        renderer->material().setColor(col);
    const float length = glm::length(startPos - endPos);
    const Vec3 scale = rollerTransformAdjustChild->localScale();
    rollerTransformAdjustChild->setLocalScale({1.0f, scale.y, length});
    // The plane is centred between the ends: from x = 2 to x = 6 the length is 4 and the centre is
    // 2 + 0.5 * 4 * 1 = 4.
    rollPlane->setPosition({startPos.x + 0.5f * length * travelDirection.x, kStripHeight,
                            startPos.z + 0.5f * length * travelDirection.z});

    startRoutine(rollDeformer->recolor(GlobalRef::currentRollLimits, GlobalRef::currentRollColors));
    maxTravelDistance = glm::distance(startPosTransform->position(), endPosTransform->position());
    rollDeformer->MaxPosZ = maxTravelDistance;
    GlobalRef::rollObjectInd =
        (GlobalRef::rollObjectInd + 1) % static_cast<int>(rollObjects.size());
}

void InteractionArea::update() {
    if (isStill || !endPosTransform || !rollDeformer) return;
    const Vec3 lead = node().position() + kLeadDistance * travelDirection;
    const float travelled = maxTravelDistance - glm::distance(lead, endPosTransform->position());
    // With a distance of 5, the launch comes once travelled passes 4.6, when the lead point is
    // under 0.4 from the end; the strip's flag keeps it to one launch per slide.
    if (travelled > maxTravelDistance - kLaunchBeforeEnd) {
        RollObject* strip = currentRollObject.get();
        if (strip && !strip->reachedEnd) strip->launchInAir();
        reachedEnd = true;
        if (strip) strip->reachedEnd = true;
        return;
    }
    // radius comes out negative for a positive pitch and angle, so subtracting it lengthens the
    // wound part by the coil's radius.
    if (!reachedEnd) rollDeformer->RolledLenght = travelled - rollDeformer->radius;
}
