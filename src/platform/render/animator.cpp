/*
 * Runs one state at a time, remembered by name and looked up in the controller when needed. Each
 * update either takes one triggered transition or advances the current clip and checks whether its
 * end leads on to another state.
 */
#include "platform/render/animator.h"

#include "platform/core/time.h"

const AnimatorState* Animator::findState(const std::string& name) const {
    if (!controller) return nullptr;
    for (const AnimatorState& state : controller->states)
        if (state.name == name) return &state;
    return nullptr;
}

void Animator::enter(const AnimatorState& state) {
    state_ = state.name;
    time_ = 0.0f;
    // A state without a clip clears the binding, so applying it does nothing.
    binding_.bind(node(), state.clip);
    binding_.apply(0.0f);
}

void Animator::setTrigger(const std::string& trigger) {
    triggers_.insert(trigger);
}

void Animator::resetTrigger(const std::string& trigger) {
    triggers_.erase(trigger);
}

bool Animator::play(const std::string& stateName) {
    const AnimatorState* state = findState(stateName);
    if (!state) return false;
    enter(*state);
    return true;
}

void Animator::start() {
    // Keeps a state that play() has already entered.
    if (state_.empty() && controller && !controller->states.empty())
        enter(controller->states.front());
}

bool Animator::takeTransition() {
    if (!controller) return false;
    for (const AnimatorTransition& t : controller->transitions) {
        // The first usable transition in list order wins.
        if ((!t.from.empty() && t.from != state_) || !triggers_.count(t.trigger)) continue;
        const AnimatorState* target = findState(t.to);
        // An unknown target leaves the trigger set.
        if (!target) continue;
        triggers_.erase(t.trigger);
        enter(*target);
        return true;
    }
    return false;
}

void Animator::update() {
    if (state_.empty()) return;
    if (takeTransition()) return;
    time_ += Time::deltaTime() * speed;
    binding_.apply(time_);
    const AnimatorState* state = findState(state_);
    const auto& clip = binding_.clip();
    // Time past the end is dropped: length 1 reached at 1.05 starts the next state at 0.
    if (state && !state->next.empty() && clip && !clip->loop && time_ >= clip->length)
        if (const AnimatorState* next = findState(state->next)) enter(*next);
}
