#include "player/sponge_feedback.h"

#include <cmath>
#include <numbers>

#include "audio/sound_controller.h"
#include "audio/vibrations_controller.h"
#include "platform/core/time.h"
#include "player/draw_object_controller.h"
#include "registry/global_ref.h"

namespace {
// A step of one cell toward `dir`, in the world: row - 1 lies toward +z.
Vec3 worldStep(MOVE_DIRECTION dir) {
    const GridStep step = stepOf(dir);
    return {static_cast<float>(step.col), 0.0f, static_cast<float>(-step.row)};
}
}  // namespace

void SpongeFeedback::start() {
    if (body) rest_ = body->localPosition();
    const bool oneMove = sponge && sponge->disableAfterOneMove;
    showMarks(oneMove, false);
    // Only a one-move sponge has marks to follow.
    if (!oneMove) setEnabled(false);
}

void SpongeFeedback::update() {
    if (!spent_ && sponge && sponge->firstMoveHappened) {
        spent_ = true;
        showMarks(false, true);
    }
}

void SpongeFeedback::showMarks(bool oneMove, bool spent) {
    if (oneMoveMark) oneMoveMark->setActive(oneMove);
    if (spentMark) spentMark->setActive(spent);
}

void SpongeFeedback::lift() {
    if (!body || (sponge && sponge->moving)) return;
    stopRoutine(nudging_);
    nudging_ = startRoutine(nudge(Vec3(0.0f, kLiftHeight, 0.0f), kLiftSeconds));
}

void SpongeFeedback::refuse(MOVE_DIRECTION dir) {
    if (body && !(sponge && sponge->moving)) {
        stopRoutine(nudging_);
        // The body's parent turns with the sponge's last slide; the bump goes by the world.
        const Vec3 world = worldStep(dir) * kBumpDistance;
        const Node* parent = body->parent();
        const Vec3 local = parent ? Vec3(parent->worldToLocal() * Vec4(world, 0.0f)) : world;
        nudging_ = startRoutine(nudge(local, kBumpSeconds));
    }
    if (SoundController* sounds = GlobalRef::soundController.get())
        sounds->PlaySoundEffect(SoundType::HitWall2);
    if (VibrationsController* vibrations = GlobalRef::vibrationsController.get())
        vibrations->VibrateLight();
}

// Out to `offset` and back on a half sine.
Routine SpongeFeedback::nudge(Vec3 offset, float seconds) {
    for (float t = 0.0f; t < seconds; t += Time::deltaTime()) {
        body->setLocalPosition(rest_ + offset * std::sin(std::numbers::pi_v<float> * t / seconds));
        co_await Wait::nextFrame();
    }
    body->setLocalPosition(rest_);
}
