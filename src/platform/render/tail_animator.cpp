/*
 * Turns a chain of nodes a little each frame so that it waves and lags behind its root. start()
 * records every segment's rest and world rotation; update() advances the wave, asks liveliness()
 * how much of it is left, and then goes from the root outward. That order matters, because a
 * segment's target is built on the world rotation its parent was given just before. The world
 * rotation stored at the end of one frame is what the next one eases from.
 */
#include "platform/render/tail_animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/time.h"

namespace {
constexpr float kFastestFollow = 40.0f;  // 1/s, at slithery 0
constexpr float kDieDown = 1.0f;         // seconds for a settling wave to fade out

// `local` turned back toward `rest` so that it stays within `limitDegrees` of it.
Quat clampTo(const Quat& rest, const Quat& local, float limitDegrees) {
    const Quat offset = glm::inverse(rest) * local;
    const float angle = glm::degrees(glm::angle(offset));
    const float limit = std::max(0.0f, limitDegrees);
    if (angle <= limit || angle <= 0.0f) return local;
    // Keeps the axis of the bend and shortens its angle: 90 degrees off with a limit of 45 gives a
    // factor of 0.5, half the offset.
    return rest * glm::slerp(Quat(1.0f, 0.0f, 0.0f, 0.0f), offset, limit / angle);
}
}  // namespace

void TailAnimator::start() {
    segments_.clear();
    for (Node* segment = node().childCount() > 0 ? node().child(0) : nullptr; segment;
         segment = segment->childCount() > 0 ? segment->child(0) : nullptr)
        segments_.push_back({segment, segment->localRotation(), segment->rotation()});
}

float TailAnimator::liveliness() {
    const Mat4& root = node().localToWorld();
    // The comparison is exact, so the slightest move of the root restarts the count. lastRoot_
    // begins as a zero matrix, which no usable transform equals, so the first frame counts as a
    // move.
    const bool still = root == lastRoot_ && amount == lastAmount_;
    lastRoot_ = root;
    lastAmount_ = amount;
    stillFor_ = still ? stillFor_ + Time::deltaTime() : 0.0f;
    if (settleAfter <= 0.0f) return 1.0f;
    // With settleAfter at 3, a root still for 3.25 seconds gives 0.75, and one still for 4 seconds
    // gives 0.
    return std::clamp(1.0f - (stillFor_ - settleAfter) / kDieDown, 0.0f, 1.0f);
}

void TailAnimator::update() {
    const float dt = Time::deltaTime();
    phase_ += waveSpeed * dt;
    const float lively = liveliness();
    // The exponential makes the lag depend on elapsed time, not on the number of frames. The rate
    // falls from 40 per second at slithery 0 to 4 at slithery 1.
    const float follow = 1.0f - std::exp(-dt * kFastestFollow / (1.0f + 9.0f * slithery));
    for (size_t k = 0; k < segments_.size(); ++k) {
        Node* segment = segments_[k].node.get();
        if (!segment || !segment->parent()) continue;
        const float wave = lively * amount * std::sin(phase_ - wavePhase * static_cast<float>(k));
        const Quat waved =
            lively > 0.0f
                ? segments_[k].rest * glm::angleAxis(glm::radians(wave), Vec3(0.0f, 1.0f, 0.0f))
                : segments_[k].rest;
        const Quat parentWorld = segment->parent()->rotation();
        const Quat target = parentWorld * waved;
        Quat lagged = glm::slerp(segments_[k].world, target, follow);
        // The last of an easing is below a float's notice: arrive, so a settled tail is still.
        constexpr float kArrived = 1e-6f;
        const Quat gap = lagged - target;
        if (std::max({std::fabs(gap.x), std::fabs(gap.y), std::fabs(gap.z), std::fabs(gap.w)}) <
            kArrived)
            lagged = target;
        const Quat local =
            clampTo(segments_[k].rest, glm::inverse(parentWorld) * lagged, angleLimit);
        segment->setLocalRotation(glm::normalize(local));
        // Read back after the clamp, so the next frame eases from the pose really shown.
        segments_[k].world = segment->rotation();
    }
}
