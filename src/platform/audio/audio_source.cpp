/*
 * Passes calls on to the audio service under the slot number gained in awake(). While the slot is
 * -1, play() and stop() do nothing and isPlaying() is false.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_service.h"

void AudioSource::awake() {
    service_ = scene().engine().service<AudioService>();
    if (service_) slot_ = service_->registerSource(*this);
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    // A slot of 0 or more implies that service_ is set.
    if (slot_ >= 0) service_->unregisterSource(slot_);
    slot_ = -1;
}

void AudioSource::play() {
    if (slot_ >= 0 && isActiveAndEnabled()) service_->play(slot_);
}

void AudioSource::stop() {
    if (slot_ >= 0) service_->stop(slot_);
}

bool AudioSource::isPlaying() const {
    return slot_ >= 0 && service_->isPlaying(slot_);
}
