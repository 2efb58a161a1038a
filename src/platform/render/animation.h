#pragma once
// Animation: a clip player. It plays one of its clips on its node (and the nodes below it) at
// `speed`, from the start; a clip without loop holds its last values when it ends and the player
// stops. With playAutomatically the default clip starts before the first frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/animation_clip.h"

class Animation : public Component {
public:
    std::shared_ptr<AnimationClip> clip;  // the default clip
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;
    float speed = 1.0f;

    // False when there is no such clip.
    bool play();
    bool play(const std::string& clipName);
    void stop();
    bool isPlaying() const { return playing_; }
    bool isPlaying(const std::string& clipName) const;
    float time() const { return time_; }

    void start() override;
    void update() override;

private:
    std::shared_ptr<AnimationClip> find(const std::string& clipName) const;
    void begin(std::shared_ptr<AnimationClip> chosen);

    ClipBinding binding_;
    float time_ = 0.0f;
    bool playing_ = false;
};
