/*
 * Turns the held pointer into moves for one picked sponge. A press picks the sponge by raycast,
 * and later frames compare the pointer with the press point fp. Past the threshold a direction
 * goes to the sponge's setMoveDestination; in free-draw mode the first movement switches to
 * following, which steers FreeDrawMoveObject instead. Letting go may still send a quick drag or
 * lift the sponge, then clears the pick. The two per-press flags, reset on each press, keep the
 * feedback to one answer.
 */
#include "player/player_swipe_controller.h"

#include <cmath>

#include "core/components/level_controller.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/math/equality.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "player/draw_object_controller.h"
#include "player/free_draw_move_object.h"
#include "player/sponge_feedback.h"
#include "registry/global_ref.h"
#include "registry/level_run.h"

namespace {
Vec3 pointerPosition() {
    const Vec2 pointer = Input::mousePosition();
    return {pointer.x, pointer.y, 0.0f};
}
}  // namespace

void PlayerSwipeController::awake() {
    GlobalRef::playerSwipeController = this;
}

void PlayerSwipeController::start() {
    dragDistance = kDragDistanceDp * Screen::pixelsPerDp();
    if (!camera) camera = Camera::main();
}

// The down image leads: without it the up image is left as it is.
void PlayerSwipeController::showFinger(bool down) {
    if (!fingerDownImage) return;
    fingerDownImage->setActive(down);
    if (fingerUpImage) fingerUpImage->setActive(!down);
}

void PlayerSwipeController::update() {
    if (Input::getMouseButtonDown(0)) showFinger(true);
    const LevelRun* run = GlobalRef::levelRun.get();
    if (Input::getMouseButtonUp(0)) {
        // This has to run before the pick is cleared, because release works on the picked sponge.
        if (!isFollowingFinger) release(pointerPosition());
        currentDrawObjectController.reset();
        showFinger(false);
    }
    if (isFollowingFinger && currentDrawObjectController) {
        follow();
        return;
    }
    if (!Input::getMouseButton(0)) return;
    const Vec3 pointer = pointerPosition();
    if (Input::getMouseButtonDown(0)) {
        fp = lp = pointer;
        // The screen may have turned since the last press.
        dragDistance = kDragDistanceDp * Screen::pixelsPerDp();
        currentDrawObjectController.reset();
        sentThisPress_ = refusedThisPress_ = false;
        // A press that a HUD control took is not a swipe.
        if (!EventSystem::pointerCaptured()) pick(pointer);
        return;
    }
    // lp lags a frame behind, so movement first seen in this frame is stored here and judged in
    // the next. A flick that ends before then is caught by release.
    if (math::approximatelyEqual(fp, lp) || !currentDrawObjectController) {
        lp = pointer;
        showFinger(true);
        return;
    }
    // Following starts at any movement, without waiting for dragDistance.
    if (run && run->isInFreeDrawMode) {
        isFollowingFinger = true;
        return;
    }
    lp = pointer;
    // fp stays put during a press, so a finger held past the threshold sends its direction again
    // on every frame.
    if (const std::optional<MOVE_DIRECTION> direction = swipeDirection(pointer)) send(*direction);
}

void PlayerSwipeController::send(MOVE_DIRECTION direction) {
    sentThisPress_ = true;
    // The move is tried before the flag is read, so a refused swipe keeps being retried while its
    // cue plays once.
    if (currentDrawObjectController->setMoveDestination(direction, true) || refusedThisPress_)
        return;
    refusedThisPress_ = true;
    if (SpongeFeedback* feedback = currentDrawObjectController->getComponent<SpongeFeedback>())
        feedback->refuse(direction);
}

void PlayerSwipeController::release(Vec3 pointer) {
    // A refused swipe counts as sent too, so it does not end in a lift.
    if (!currentDrawObjectController || sentThisPress_) return;
    const LevelRun* run = GlobalRef::levelRun.get();
    if (run && run->isInFreeDrawMode) return;
    if (const std::optional<MOVE_DIRECTION> direction = swipeDirection(pointer)) {
        send(*direction);
        return;
    }
    if (SpongeFeedback* feedback = currentDrawObjectController->getComponent<SpongeFeedback>())
        feedback->lift();
}

// The longer axis wins, and a tie goes to the vertical one. With dragDistance at 24, a drag of
// (30, -10) gives RIGHT, (30, 30) gives UP and (24, 0) gives nothing, since the threshold itself
// is still inside.
std::optional<MOVE_DIRECTION> PlayerSwipeController::swipeDirection(Vec3 pointer) const {
    const float dx = std::abs(pointer.x - fp.x);
    const float dy = std::abs(pointer.y - fp.y);
    if (dx <= dragDistance && dy <= dragDistance) return std::nullopt;
    if (dx > dy) return pointer.x > fp.x ? MOVE_DIRECTION::RIGHT : MOVE_DIRECTION::LEFT;
    return pointer.y > fp.y ? MOVE_DIRECTION::UP : MOVE_DIRECTION::DOWN;
}

// A hit on a child of a sponge's node picks that sponge directly; other hits fall through to the
// nearest-sponge search, which needs a running level.
void PlayerSwipeController::pick(Vec3 pointer) {
    if (!camera) return;
    const Ray ray = camera->screenPointToRay(Vec2(pointer.x, pointer.y));
    const auto hit = Physics::raycast(ray, kRayLength, layerMaskSelectNoFreeDraw);
    if (!hit) return;
    if (hit->node->layer != Layers::kCheckClickLayer)
        if (Node* parent = hit->node->parent())
            if (auto* sponge = parent->getComponent<DrawObjectController>()) {
                currentDrawObjectController = sponge;
                return;
            }
    // Near, not on, a sponge: on the click plane, or on a border or wall block beside it, whose
    // top stands higher; the nearest sponge is measured from where the touch meets the plane.
    const LevelRun* run = GlobalRef::levelRun.get();
    if (!run) return;
    const auto onPlane =
        hit->node->layer == Layers::kCheckClickLayer
            ? hit
            : Physics::raycast(ray, kRayLength, Layers::bit(Layers::kCheckClickLayer));
    if (onPlane) currentDrawObjectController = run->getClosestDrawObject(onPlane->point);
}

void PlayerSwipeController::follow() {
    if (!camera) return;
    const Vec2 pointer = Input::mousePosition();
    const auto hit =
        Physics::raycast(camera->screenPointToRay(pointer), kRayLength, layerMaskForGround);
    // Off the floor tiles the follower keeps its last target and goes on gliding to it.
    if (!hit || hit->node->layer != Layers::kGroundTile) return;
    FreeDrawMoveObject* follower = currentDrawObjectController->freeDrawMoveScript.get();
    if (!follower) return;
    const Vec3 target = hit->node->position();
    // A taken tile leaves the old target in place, but following is switched on either way.
    if (!isPositionAlreadyTaken(target)) follower->currentTargetPos = target;
    follower->isFolowing = true;
}

// Positions are compared as grid cells, not as world points. Without a grid no tile counts as
// taken.
bool PlayerSwipeController::isPositionAlreadyTaken(Vec3 position) const {
    const LevelController* grid = GlobalRef::levelControllerScript.get();
    if (!grid) return false;
    const Vec2 index = grid->getIndexAtPos(position);
    for (const Vec2& taken : grid->takenPositions)
        if (taken.x == index.x && taken.y == index.y) return true;
    return false;
}
