#pragma once
// Animator: a small state machine of clips. Each state plays its clip; a trigger moves the
// current state along a transition that waits for it (from that state, or from any state), and
// a state whose clip has ended can move on by itself. Triggers stay set until a transition uses
// them or they are reset.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/animation_clip.h"

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be empty: a state that shows nothing
    std::string next;                     // entered when the clip ends; "" stays
};

struct AnimatorTransition {
    std::string from;  // "" for any state
    std::string trigger;
    std::string to;
};

struct AnimatorController {
    std::vector<AnimatorState> states;  // the first is the default state
    std::vector<AnimatorTransition> transitions;
};

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1.0f;

    void setTrigger(const std::string& trigger);
    void resetTrigger(const std::string& trigger);
    // Enters the state at once; false when there is none of that name.
    bool play(const std::string& stateName);
    // "" before the first frame or without a controller.
    const std::string& currentState() const { return state_; }
    float stateTime() const { return time_; }

    void start() override;
    void update() override;

private:
    const AnimatorState* findState(const std::string& name) const;
    void enter(const AnimatorState& state);
    bool takeTransition();

    std::set<std::string> triggers_;
    std::string state_;
    float time_ = 0.0f;
    ClipBinding binding_;
};
