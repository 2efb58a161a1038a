/*
 * Swings a chain of nodes like a tail. start() walks down the first children and records their
 * rest and world rotations. update() goes from root to tip: it adds a sine wave to the rest pose,
 * eases last frame's world rotation toward the result and limits the bend. That order matters,
 * since a segment reads its parent's rotation after the parent has moved this frame.
 */
#include "platform/render/tail_animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/time.h"

namespace {
constexpr float kFastestFollow = 40.0f;  // 1/s, at slithery 0

// `local` turned back toward `rest` so that it stays within `limitDegrees` of it.
Quat clampTo(const Quat& rest, const Quat& local, float limitDegrees) {
    // The turn that leads from rest to local. If it is 90 degrees and the limit 45, the slerp
    // below goes half of the way.
    const Quat offset = glm::inverse(rest) * local;
    const float angle = glm::degrees(glm::angle(offset));
    const float limit = std::max(0.0f, limitDegrees);
    if (angle <= limit || angle <= 0.0f) return local;
    return rest * glm::slerp(Quat(1.0f, 0.0f, 0.0f, 0.0f), offset, limit / angle);
}
}  // namespace

void TailAnimator::start() {
    segments_.clear();
    for (Node* segment = node().childCount() > 0 ? node().child(0) : nullptr; segment;
         segment = segment->childCount() > 0 ? segment->child(0) : nullptr)
        segments_.push_back({segment, segment->localRotation(), segment->rotation()});
}

void TailAnimator::update() {
    const float dt = Time::deltaTime();
    phase_ += waveSpeed * dt;
    // Exponential easing keeps the lag much the same at different frame rates. The rate is 40 per
    // second at slithery 0 and 4 at slithery 1, so with dt = 1/60 follow is about 0.49 or 0.06.
    const float follow = 1.0f - std::exp(-dt * kFastestFollow / (1.0f + 9.0f * slithery));
    for (size_t k = 0; k < segments_.size(); ++k) {
        Node* segment = segments_[k].node.get();
        if (!segment || !segment->parent()) continue;
        const float wave = amount * std::sin(phase_ - wavePhase * static_cast<float>(k));
        const Quat waved =
            segments_[k].rest * glm::angleAxis(glm::radians(wave), Vec3(0.0f, 1.0f, 0.0f));
        const Quat parentWorld = segment->parent()->rotation();
        const Quat target = parentWorld * waved;
        const Quat lagged = glm::slerp(segments_[k].world, target, follow);
        const Quat local =
            clampTo(segments_[k].rest, glm::inverse(parentWorld) * lagged, angleLimit);
        segment->setLocalRotation(glm::normalize(local));
        // Read back after the limit was applied, so the next frame eases from the pose actually
        // shown.
        segments_[k].world = segment->rotation();
    }
}
