/*
 * Turns raw input events into the state of one frame. beginFrame clears what lasts a single frame,
 * gathers the new events into one list and applies them in order, so a later event overrides an
 * earlier one. Buttons and keys become a held state plus down and up marks; touches feed the same
 * button 0 and pointer position as the mouse. Held buttons, fingers and the screen size carry over
 * between frames.
 */
#include "platform/input/input_service.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/input/screen.h"

InputService* InputService::find() {
    return Engine::currentService<InputService>();
}

InputService::InputService()
    : screenWidth_(Screen::kDefaultWidth), screenHeight_(Screen::kDefaultHeight) {}

void InputService::queue(InputEvent event) {
    queued_.push_back(std::move(event));
}

void InputService::addSource(InputSource& source) {
    sources_.push_back(&source);
}

void InputService::removeSource(InputSource& source) {
    std::erase(sources_, &source);
}

void InputService::setScreenSize(int width, int height) {
    // Each side is at least one pixel: a resize to 0 by 600 is kept as 1 by 600.
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
}

void InputService::beginFrame() {
    clearFrameState();
    // frameEvents_ was emptied at the end of the last frame, so the swap leaves queued_ empty and
    // lets both vectors reuse their storage. It comes before the sources and the script add
    // theirs.
    frameEvents_.swap(queued_);
    for (InputSource* source : sources_) source->poll(frameEvents_);
    script_.takeDue(Time::unscaledTime(), frameEvents_);
    for (const InputEvent& event : frameEvents_) apply(event);
    frameEvents_.clear();
}

void InputService::clearFrameState() {
    down_.fill(false);
    up_.fill(false);
    keysDown_.reset();
    keysUp_.reset();
    scroll_ = 0.0f;
    typed_.clear();
}

void InputService::apply(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::PointerMove:
            pointerPosition_ = event.position;
            break;
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
            pointerPosition_ = event.position;
            setButton(event.button, event.type == InputEventType::PointerDown);
            break;
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
            applyTouch(event);
            break;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            setKey(event.key, event.type == InputEventType::KeyDown);
            break;
        case InputEventType::Scroll:
            scroll_ += event.scroll;
            break;
        case InputEventType::Text:
            typed_ += event.text;
            break;
        case InputEventType::Resize:
            setScreenSize(event.width, event.height);
            break;
        case InputEventType::Quit:
            Engine::get().quit();
            break;
    }
}

void InputService::setButton(int button, bool pressed) {
    // Only a change counts, so a repeated press marks nothing. A press and release within one
    // frame set both down_ and up_ and leave held_ false, which keeps a quick click visible.
    if (!valid(button) || held_[index(button)] == pressed) return;
    held_[index(button)] = pressed;
    (pressed ? down_ : up_)[index(button)] = true;
}

void InputService::setKey(Key key, bool pressed) {
    const size_t at = keyIndex(key);
    if (key == Key::Unknown || keysHeld_[at] == pressed) return;
    keysHeld_[at] = pressed;
    (pressed ? keysDown_ : keysUp_)[at] = true;
}

// The finger that touches while no other does drives the pointer until it lifts.
void InputService::applyTouch(const InputEvent& event) {
    const int finger = event.button;
    const bool known = std::find(fingers_.begin(), fingers_.end(), finger) != fingers_.end();
    // A second finger is listed but leaves the pointer alone. A repeated TouchDown of a known
    // finger falls through and acts as a move.
    if (event.type == InputEventType::TouchDown && !known) {
        fingers_.push_back(finger);
        if (primaryFinger_ < 0) {
            primaryFinger_ = finger;
            pointerPosition_ = event.position;
            setButton(0, true);
        }
        return;
    }
    if (!known) return;
    if (finger == primaryFinger_) pointerPosition_ = event.position;
    if (event.type != InputEventType::TouchUp) return;
    std::erase(fingers_, finger);
    if (finger == primaryFinger_) {
        // Fingers still down do not inherit the pointer; the next new TouchDown claims it.
        primaryFinger_ = -1;
        setButton(0, false);
    }
}

std::optional<double> InputService::frameNeededWithin() const {
    // An unfinished script asks for a frame at once even if its next event is seconds away.
    if (!queued_.empty() || !script_.finished()) return 0.0;
    return std::nullopt;
}

bool InputService::waitForInput(double seconds) {
    // Sources are asked in the order they were added, and the first that returns true ends the
    // wait.
    for (InputSource* source : sources_)
        if (source->waitForEvent(seconds)) return true;
    return false;
}
