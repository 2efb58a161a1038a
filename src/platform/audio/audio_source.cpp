#include "platform/audio/audio_source.h"

#include <cassert>

#include "platform/audio/audio_service.h"

void AudioSource::awake() {
    service_ = &AudioService::of(scene().engine());
    slot_ = service_->registerSource(*this);
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    service_->unregisterSource(slot_);
    slot_ = -1;
}

void AudioSource::play() {
    assert(slot_ >= 0 && "an AudioSource plays once awake and until destroyed");
    if (isActiveAndEnabled()) service_->play(slot_);
}

void AudioSource::stop() {
    if (slot_ >= 0) service_->stop(slot_);
}

bool AudioSource::isPlaying() const {
    return slot_ >= 0 && service_->isPlaying(slot_);
}
