/*
 * Slides a sponge from cell to cell of the level's grid. setMoveDestination() vets a direction,
 * then either saves it, while a slide is under way, or asks the level for the destination cell and
 * starts the slide. fixedUpdate() moves the node until arrive() snaps it into place, and update()
 * replays the saved direction once `moving` is false again. onTriggerEnter() can redirect a
 * running slide by rewriting destinationPosition, which fixedUpdate() reads afresh at each step.
 * init() has to come first: canMove_ is false until then, and the grid calls use _levelController
 * unchecked.
 */
#include "player/draw_object_controller.h"

#include <cmath>

#include "audio/sound_controller.h"
#include "audio/vibrations_controller.h"
#include "core/components/level_controller.h"
#include "painting/interaction_area.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/math/equality.h"
#include "platform/math/interpolation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "player/connected_blob.h"
#include "player/draw_object.h"
#include "player/free_draw_move_object.h"
#include "player/player_animator_controller.h"
#include "player/player_swipe_controller.h"
#include "registry/global_ref.h"
#include "registry/level_run.h"
#include "services/player_skill_tracking.h"

namespace {
constexpr float kSplashDistance = 0.5f;
constexpr int kSplashBurst = 40;

// The tutorial gate's order: right, up, left, down.
int gateIndex(MOVE_DIRECTION dir) {
    switch (dir) {
        case MOVE_DIRECTION::UP:
            return 1;
        case MOVE_DIRECTION::DOWN:
            return 3;
        case MOVE_DIRECTION::LEFT:
            return 2;
        case MOVE_DIRECTION::RIGHT:
            return 0;
    }
    return 0;
}

// The whole number nearest to `value` (halves to the even one), or the one behind it when that
// lies ahead in the direction `heading`.
float wholeNotAhead(float value, float heading) {
    // Heading for larger values at 2.6, the nearest whole number is 3, which lies ahead, so the
    // answer is 2; heading for smaller values at 2.6, the same 3 lies behind and stands.
    const float nearest = std::nearbyint(value);
    if (heading > 0.0f && nearest > value) return nearest - 1.0f;
    if (heading < 0.0f && nearest < value) return nearest + 1.0f;
    return nearest;
}

bool gateActive(const LevelRun* run) {
    return run && run->directionGateActive();
}
}  // namespace

void DrawObjectController::init() {
    _levelController = GlobalRef::levelControllerScript;
    canMove_ = true;
    destinationPosition = node().position();
    currentPosInGrid = _levelController->getIndexAtPos(node().position());
    _levelController->takenPositions.push_back(currentPosInGrid);
    // The entry just pushed. arrive() overwrites entries in place, so this index keeps pointing at
    // the sponge's cell.
    if (freeDrawMoveScript)
        freeDrawMoveScript->currentIndexInTakenPositions =
            static_cast<int>(_levelController->takenPositions.size()) - 1;
    moving = false;
    drawObjScript = getComponent<DrawObject>();
    // Last, since a slide needs the level, the cell and drawObjScript set above.
    if (moveLeftRight) setMoveDestination(MOVE_DIRECTION::LEFT, true);
}

bool DrawObjectController::setMoveDestination(MOVE_DIRECTION dir, bool shouldEffectOtherConnected) {
    // firstMoveHappened is set by a slide's first fixed step, so from then on a one-move sponge
    // turns new directions down instead of saving them.
    if (disableAfterOneMove && firstMoveHappened) return false;
    if (!firstMoveHappened)
        if (PlayerSkillTracking* tracker = PlayerSkillTracking::Instance.get())
            tracker->StartTimer();
    LevelRun* run = GlobalRef::levelRun.get();
    // Checked before the saving below, so a direction the gate refuses is not kept for later.
    if (gateActive(run) && !run->ignoreDirectionFlags[static_cast<size_t>(gateIndex(dir))]) {
        run->gateRefused();
        return false;
    }
    // A saved direction counts as accepted: the answer is true though nothing has moved yet. A
    // newer one replaces it and restarts its clock.
    if (moving || !canMove_) {
        savedMove = dir;
        hasSavedMove = true;
        timeSinceSaved = 0.0f;
        return true;
    }
    if (!checkIfFreeToMove(dir)) return false;
    currentMoveDir = dir;
    // The others get false so that they do not pass the direction on; two sponges listing each
    // other would otherwise call back and forth without end. Each makes its own checks, and a
    // refusal there does not stop this one.
    if (shouldEffectOtherConnected)
        if (ConnectedBlob* blob = getComponent<ConnectedBlob>())
            for (const Ref<DrawObjectController>& other : blob->connectedBlobs)
                if (other) other->setMoveDestination(dir, false);

    const Vec3 position = node().position();
    indexBefore = _levelController->getIndexAtPos(position);
    destinationIndex = _levelController->getDestinationIndex(
        dir, currentPosInGrid, drawObjScript ? drawObjScript->colorInd : 0);
    if (!math::approximatelyEqual(indexBefore, destinationIndex) && gateActive(run))
        run->setNextTutorialSequence();
    moveSpeed = baseMoveSpeed;
    destinationPosition = _levelController->getPositionAt(static_cast<int>(destinationIndex.y),
                                                          static_cast<int>(destinationIndex.x));
    // Keeps the sponge's own height, so the comparison below sees only movement across the grid.
    destinationPosition.y = position.y;
    const bool slides = !math::approximatelyEqual(destinationPosition, position);
    if (slides) startSlide();
    // Already the destination while the slide runs; takenPositions keeps the cell being left until
    // arrive() replaces it.
    currentPosInGrid = destinationIndex;
    return slides;
}

// Directions follow the node's own axes, with UP as its forward. The ray looks one unit ahead from
// 0.9 above the node, and only layers in collidableMask can block it.
bool DrawObjectController::checkIfFreeToMove(MOVE_DIRECTION dir) const {
    const Node& self = node();
    Vec3 direction = self.forward();
    if (dir == MOVE_DIRECTION::DOWN) direction = -self.forward();
    if (dir == MOVE_DIRECTION::LEFT) direction = -self.right();
    if (dir == MOVE_DIRECTION::RIGHT) direction = self.right();
    const Vec3 origin = self.position() + self.up() * kProbeHeight;
    return !Physics::raycast(origin, direction, kProbeLength, collidableMask);
}

void DrawObjectController::startSlide() {
    moving = true;
    const LevelRun* run = GlobalRef::levelRun.get();
    if (wooshSound && !(run && run->gameOver)) {
        static constexpr float kWooshPitch[] = {0.7f, 0.8f, 0.9f};
        static constexpr float kSlidingPitch[] = {1.3f, 1.4f, 1.5f};
        // One draw picks both pitches, so they stay paired: 0.7 with 1.3, 0.8 with 1.4, 0.9 with
        // 1.5.
        const int r = Random::range(0, 3);
        wooshSound->pitch = kWooshPitch[r];
        if (slidingSound) slidingSound->pitch = kSlidingPitch[r];
        if (SoundController* sounds = GlobalRef::soundController.get())
            sounds->PlaySoundEffect(SoundType::JellySquishSound, false, false, true);
    }
    if (PlayerAnimatorController* animator = playerAnimController.get())
        animator->StartMoving(destinationPosition);
    startRoll();
}

// The roll takes the colour of the cell entered first.
void DrawObjectController::startRoll() {
    InteractionArea* roller = getComponent<InteractionArea>();
    if (!roller) return;
    const Vec3 position = node().position();
    const Vec3 toDestination = destinationPosition - position;
    const float distance = glm::length(toDestination);
    const Vec3 d = distance <= 1e-5f ? Vec3(0.0f) : toDestination / distance;
    Color rollColor = Color::white();
    const std::vector<Collider*> ahead = Physics::overlapBox(position + d, Vec3(0.4f));
    if (!ahead.empty())
        if (auto* renderer = ahead.front()->node().getComponentInChildren<MeshRenderer>())
            if (const Material* material = renderer->sharedMaterial())
                rollColor = material->color();
    // Both ends lie half a unit further along the slide: from x = 2 to x = 5, the roll goes from
    // 2.5 to 5.5.
    startRoutine(roller->setRollObject(position + 0.5f * d, destinationPosition + 0.5f * d,
                                       rollColor, currentMoveDir));
}

void DrawObjectController::update() {
    if (moveLeftRight && !startedLeftRight) {
        setMoveDestination(MOVE_DIRECTION::LEFT, true);
        startedLeftRight = true;
        // Holds the direction of the next leg: false sends the sponge right after its first
        // arrival, and arrive() flips it each time.
        isMovingLeft = false;
    }
    if (Input::getKey(Key::A)) setMoveDestination(MOVE_DIRECTION::UP, true);
    if (!canMove_) return;
    if (hasSavedMove) {
        timeSinceSaved += Time::deltaTime();
        // A saved direction gets one try after the slide and is dropped even if that try is
        // refused.
        if (!moving) {
            setMoveDestination(savedMove, true);
            hasSavedMove = false;
        }
    }
    if (timeSinceSaved > timeToKeepSaved) hasSavedMove = false;
}

void DrawObjectController::fixedUpdate() {
    if (!canMove_ || !moving) return;
    if (!TriggeredFirstSwipeEvent) {
        if (GlobalRef::onFirstSwipe) GlobalRef::onFirstSwipe->invoke();
        TriggeredFirstSwipeEvent = true;
    }
    firstMoveHappened = true;
    coloring = true;
    const Vec3 position = node().position();
    const float remaining = glm::distance(position, destinationPosition);
    if (remaining < kSplashDistance && splashOnWallParticle)
        splashOnWallParticle->emit(kSplashBurst);
    if (remaining > kArrivalDistance) {
        // moveTowards() does not pass its target, so a fast sponge lands on it exactly and the
        // next fixed step arrives.
        node().setPosition(
            math::moveTowards(position, destinationPosition, moveSpeed * Time::deltaTime()));
        return;
    }
    arrive();
}

void DrawObjectController::arrive() {
    moving = false;
    if (LevelRun* run = GlobalRef::levelRun.get()) run->drawObjectArrived();
    if (PlayerSwipeController* swipe = GlobalRef::playerSwipeController.get()) {
        const Vec2 pointer = Input::mousePosition();
        swipe->fp = Vec3(pointer.x, pointer.y, 0.0f);
    }
    if (VibrationsController* vibrations = GlobalRef::vibrationsController.get())
        vibrations->TapVibratePattern({0, 20, 0, 20, 0}, -1);
    if (PlayerAnimatorController* animator = playerAnimController.get()) animator->StopMoving();
    startRoutine(setColoringWithDelay());
    node().setPosition(destinationPosition);
    if (splashParticles) splashParticles->play();
    // Taken from where the slide really ended, since onTriggerEnter() may have changed the target
    // after destinationIndex was set.
    const Vec2 arrived = _levelController->getIndexAtPos(destinationPosition);
    for (Vec2& taken : _levelController->takenPositions)
        if (math::approximatelyEqual(taken, indexBefore)) taken = arrived;
    if (moveLeftRight) {
        startRoutine(moveLeftRightDelay(isMovingLeft));
        isMovingLeft = !isMovingLeft;
    }
}

Routine DrawObjectController::setColoringWithDelay() {
    co_await Wait::seconds(kColoringHold);
    // If another slide is running when the hold ends, `coloring` stays set, and that slide's
    // arrival starts a hold of its own.
    if (!moving) coloring = false;
}

Routine DrawObjectController::moveLeftRightDelay(bool isLeft) {
    co_await Wait::seconds(1.0);
    setMoveDestination(isLeft ? MOVE_DIRECTION::LEFT : MOVE_DIRECTION::RIGHT, true);
}

// A sliding sponge that meets another movable body on its line stops on a whole cell near the
// contact. The nearest whole number alone would put two sponges that meet half-way on one cell,
// so the cell is never one ahead of the sponge in its slide.
void DrawObjectController::onTriggerEnter(Collider& other) {
    if (other.node().layer != Layers::kMovableObject) return;
    const Vec3 position = node().position();
    const Vec3 heading = moving ? destinationPosition - position : Vec3(0.0f);
    const float x = wholeNotAhead(position.x, heading.x);
    const float z = wholeNotAhead(position.z, heading.z);
    const Vec3 otherPosition = other.node().position();
    // An exact comparison: the other body must stand on the chosen cell's x or z, otherwise it is
    // off this sponge's line and ignored.
    if (otherPosition.x != x && otherPosition.z != z) return;
    // A running slide now ends here, which can mean going back a little: from 2.6, heading for
    // larger x, to 2.
    destinationPosition = Vec3(x, position.y, z);
    if (_levelController) currentPosInGrid = _levelController->getIndexAtPos(destinationPosition);
}
