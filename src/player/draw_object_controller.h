#pragma once
// DrawObjectController: turns a direction into a slide. It asks the grid model for the
// destination, slides there in the fixed steps, snaps to the cell on arrival and keeps `coloring`
// set for a moment after, which holds the win check back.
#include "core/move_direction.h"
#include "platform/core/component.h"
#include "platform/math/types.h"
#include "platform/physics/layers.h"

class LevelController;
class FreeDrawMoveObject;
class AudioSource;
class PathBlock;
class DrawObject;
class ParticleSystem;
class PlayerAnimatorController;

class DrawObjectController : public Component {
public:
    static constexpr float kColoringHold = 0.85f;
    static constexpr float kProbeHeight = 0.9f;
    static constexpr float kProbeLength = 1.0f;
    static constexpr float kArrivalDistance = 0.05f;

    Ref<LevelController> _levelController;
    Vec3 destinationPosition{0.0f};
    // Must stay true across at least one update of the observers: the deform controller arms its
    // wall sound only in an update that sees it true.
    bool moving = false;
    bool coloring = false;
    Ref<FreeDrawMoveObject> freeDrawMoveScript;
    // Read by DrawObjectDeformController after `moving` has gone false, so it has to outlive the
    // slide.
    MOVE_DIRECTION currentMoveDir = MOVE_DIRECTION::UP;
    Ref<AudioSource> wooshSound;
    Ref<AudioSource> slidingSound;
    uint32_t collidableMask = Layers::kAll;
    float baseMoveSpeed = 20.0f;
    Ref<PlayerAnimatorController> playerAnimController;
    float moveSpeed = 20.0f;
    MOVE_DIRECTION savedMove = MOVE_DIRECTION::UP;
    // Needed beside savedMove because UP, its initial value, is a real direction and cannot mean
    // "none".
    bool hasSavedMove = false;
    float timeSinceSaved = 0.0f;
    float timeToKeepSaved = 2.0f;
    Vec2 currentPosInGrid{0.0f};
    Ref<DrawObject> drawObjScript;
    Ref<PathBlock> lastPathBlock;
    Ref<ParticleSystem> splashParticles;
    bool disableAfterOneMove = false;
    bool firstMoveHappened = false;
    Vec2 indexBefore{0.0f};
    Vec2 destinationIndex{0.0f};
    // Its children are searched for the MeshRenderer whose materials the deform mesh shares.
    Ref<Node> objectMesh;
    Ref<ParticleSystem> splashOnWallParticle;
    bool moveLeftRight = false;
    bool startedLeftRight = false;
    bool isMovingLeft = false;
    bool TriggeredFirstSwipeEvent = false;

    bool CanMove() const { return canMove_; }
    void init();
    // False when the sponge refuses the direction: spent, shut by the tutorial's gate, blocked,
    // or with nowhere to go.
    bool setMoveDestination(MOVE_DIRECTION dir, bool shouldEffectOtherConnected);

    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

private:
    bool checkIfFreeToMove(MOVE_DIRECTION dir) const;
    void startSlide();
    void arrive();
    void startRoll();
    Routine setColoringWithDelay();
    Routine moveLeftRightDelay(bool isLeft);

    bool canMove_ = false;
};
