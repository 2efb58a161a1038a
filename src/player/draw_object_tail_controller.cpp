/*
 * Compares the sponge's `moving` flag with the state last applied and writes a preset to the tail
 * only when the two differ. awake() looks for the tail among the node's children and for the
 * sponge on the node itself.
 */
#include "player/draw_object_tail_controller.h"

#include "platform/core/node.h"
#include "platform/render/tail_animator.h"
#include "player/draw_object_controller.h"

void DrawObjectTailController::awake() {
    tailAnimator = node().getComponentInChildren<TailAnimator>();
    drawObjectController = getComponent<DrawObjectController>();
}

void DrawObjectTailController::update() {
    const DrawObjectController* sponge = drawObjectController.get();
    if (!sponge) return;
    // The flag starts false, so a sponge at rest gets no write at first: the tail keeps its own
    // settings until the first slide, and the static preset arrives when that slide ends.
    if (sponge->moving && !tailAnimator_isMoving) {
        apply(tail_Amount_moving, tail_Slithery_moving, tail_AngleLimit_moving);
        tailAnimator_isMoving = true;
    } else if (!sponge->moving && tailAnimator_isMoving) {
        apply(tail_Amount_static, tail_Slithery_static, tail_AngleLimit_static);
        tailAnimator_isMoving = false;
    }
}

void DrawObjectTailController::apply(float amount, float slithery, float angleLimit) {
    TailAnimator* tail = tailAnimator.get();
    if (!tail) return;
    tail->amount = amount;
    tail->slithery = slithery;
    tail->angleLimit = angleLimit;
}
