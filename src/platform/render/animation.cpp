/*
 * Plays one clip at a time: starting binds it to the node and rewinds, and each update advances
 * the time and applies the clip there.
 */
#include "platform/render/animation.h"

#include "platform/core/time.h"

std::shared_ptr<AnimationClip> Animation::find(const std::string& clipName) const {
    // The default clip wins over a listed one of the same name.
    if (clip && clip->name == clipName) return clip;
    for (const auto& candidate : clips)
        if (candidate && candidate->name == clipName) return candidate;
    return nullptr;
}

void Animation::begin(std::shared_ptr<AnimationClip> chosen) {
    binding_.bind(node(), std::move(chosen));
    time_ = 0.0f;
    playing_ = true;
    // Shows the first pose at once, without waiting for an update.
    binding_.apply(0.0f);
}

bool Animation::play() {
    if (!clip) return false;
    begin(clip);
    return true;
}

bool Animation::play(const std::string& clipName) {
    auto chosen = find(clipName);
    if (!chosen) return false;
    begin(std::move(chosen));
    return true;
}

void Animation::stop() {
    playing_ = false;
}

bool Animation::isPlaying(const std::string& clipName) const {
    return playing_ && binding_.clip() && binding_.clip()->name == clipName;
}

void Animation::start() {
    // Leaves a clip already started by code running.
    if (playAutomatically && !playing_) play();
}

void Animation::update() {
    if (!playing_) return;
    time_ += Time::deltaTime() * speed;
    binding_.apply(time_);
    // Checked after applying, so the end pose is written before playing stops.
    if (!binding_.clip()->loop && time_ >= binding_.clip()->length) playing_ = false;
}
