#pragma once
// AudioSource: plays one clip at a time. Whether it is playing follows the engine clock (a clip
// of length L at pitch p plays for L / p seconds; a looping clip until stopped), whatever the
// device does, so headless runs behave as real-time ones. A disabled or inactive source is
// stopped and does not start. Filters on the same node (audio_filter.h) shape its sound. On an
// engine with no audio service a source never plays.
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

class AudioService;

class AudioSource final : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0 to 1
    float pitch = 1.0f;   // playback speed; 0 holds the sound where it is
    bool loop = false;

    // Plays `clip` from its start (a new clip takes effect here), restarting a playing source.
    void play();
    void stop();
    bool isPlaying() const;

    void awake() override;
    void onDisable() override;
    void onDestroy() override;

private:
    AudioService* service_ = nullptr;
    int slot_ = -1;
};
