#pragma once
// PlayerSwipeController: the player's finger during a level. A press picks a sponge; a drag longer
// than dragDistance (kDragDistanceDp in pixels) becomes a direction for that sponge. In free-draw
// mode the picked sponge follows the finger from floor tile to floor tile instead.
#include "core/move_direction.h"
#include "platform/core/component.h"
#include "platform/math/types.h"
#include "platform/physics/layers.h"

class Camera;
class DrawObjectController;

class PlayerSwipeController : public Component {
public:
    static constexpr float kRayLength = 1000.0f;
    // The same finger's travel on every screen and either way up: past a finger's roll in a tap
    // (about 8 dp), well short of a quick flick.
    static constexpr float kDragDistanceDp = 12.0f;

    Vec3 fp{0.0f};
    Vec3 lp{0.0f};
    float dragDistance = 0.0f;
    Ref<Node> fingerUpImage;
    Ref<Node> fingerDownImage;
    Ref<Camera> camera;
    uint32_t layerMaskSelectNoFreeDraw = Layers::kAll;
    uint32_t layerMaskForGround = Layers::kAll;
    Ref<DrawObjectController> currentDrawObjectController;
    bool isFollowingFinger = false;

    void awake() override;
    void start() override;
    void update() override;

    bool isPositionAlreadyTaken(Vec3 position) const;
    // The direction of a drag from fp to `pointer`, nothing within the threshold.
    std::optional<MOVE_DIRECTION> swipeDirection(Vec3 pointer) const;

private:
    // A swipe goes to the picked sponge; the first one it refuses in a press gets its cue.
    void send(MOVE_DIRECTION direction);
    // A release that ends a drag past the threshold before any direction went sends it; a
    // release that sent nothing is a tap, which lifts the sponge.
    void release(Vec3 pointer);
    void pick(Vec3 pointer);
    void follow();
    void showFinger(bool down);

    bool sentThisPress_ = false;
    bool refusedThisPress_ = false;
};
