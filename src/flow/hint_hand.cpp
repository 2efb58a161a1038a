/*
 * Places a hand picture each frame so that it strokes from a node's screen point along one grid
 * direction. show stores the target and restarts the phase, update turns the phase into an offset,
 * and hide drops the target, which makes update return early.
 */
#include "flow/hint_hand.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {
constexpr float kStrokeSeconds = 0.8f;
constexpr float kRestSeconds = 0.4f;
}  // namespace

void HintHand::show(Node& sponge, MOVE_DIRECTION direction) {
    target_ = sponge;
    direction_ = direction;
    phase_ = 0.0f;
    node().setActive(true);
    // Places the hand at once, so it doesn't stay at an earlier target's place until the next
    // update.
    update();
}

void HintHand::hide() {
    target_ = {};
    node().setActive(false);
}

// Screen y grows upward, toward the level's far edge (row - 1), as the canvas's does.
void HintHand::update() {
    auto* placed = getComponent<RectTransform>();
    const Camera* camera = Camera::main();
    if (!target_ || !placed || !camera || !canvas) return;
    phase_ += Time::deltaTime();
    // One cycle lasts 1.2 s: a phase of 0.4 gives t = 0.5, and from 0.8 to 1.2 t is held at 1, so
    // the hand waits at the stroke's end before it starts over.
    const float t =
        std::min(std::fmod(phase_, kStrokeSeconds + kRestSeconds) / kStrokeSeconds, 1.0f);
    const float eased = t * t * (3.0f - 2.0f * t);
    const GridStep step = stepOf(direction_);
    const Vec2 way(static_cast<float>(step.col), static_cast<float>(-step.row));
    const Vec3 screen = camera->worldToScreenPoint(target_->position());
    const float scale = canvas->scaleFactor(Screen::size());
    // The screen point is divided by the scale to reach canvas units; reach is in those units
    // already, so it is added afterwards.
    placed->anchoredPosition = Vec2(screen.x, screen.y) / scale + way * (reach * eased);
}
