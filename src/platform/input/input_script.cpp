/*
 * Builds a time-ordered list of input events and plays it back. The pointer, touch, key, scroll
 * and text calls each fill in one InputEvent and pass it to add(), which finds its place by time;
 * click, drag and keyPress are chains of those calls. takeDue() walks the list with next_, which
 * splits it into events already handed out and events still pending. Times are absolute, so calls
 * may come in any order, even once playback has begun.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <cassert>

namespace {
// Frame times add up with rounding; an event is due once the clock is within this of it.
constexpr double kDueEpsilon = 1e-9;
}  // namespace

InputScript& InputScript::add(InputEvent event, double time) {
    // The search starts at next_, so a late event still lands among the pending ones: with the
    // entries up to 2.0 taken, one added for 1.0 comes out at the next takeDue(). upper_bound
    // places it after entries of equal time, so a click with no hold keeps its press first.
    auto at =
        std::upper_bound(entries_.begin() + static_cast<std::ptrdiff_t>(next_), entries_.end(),
                         time, [](double t, const Entry& entry) { return t < entry.time; });
    entries_.insert(at, Entry{time, std::move(event)});
    return *this;
}

InputScript& InputScript::pointer(InputEventType type, Vec2 at, double time, int button) {
    InputEvent event;
    event.type = type;
    event.position = at;
    event.button = button;
    return add(std::move(event), time);
}

InputScript& InputScript::keyEvent(InputEventType type, Key key, double time) {
    InputEvent event;
    event.type = type;
    event.key = key;
    return add(std::move(event), time);
}

InputScript& InputScript::move(Vec2 to, double time) {
    return pointer(InputEventType::PointerMove, to, time, 0);
}

InputScript& InputScript::press(Vec2 at, double time, int button) {
    return pointer(InputEventType::PointerDown, at, time, button);
}

InputScript& InputScript::release(Vec2 at, double time, int button) {
    return pointer(InputEventType::PointerUp, at, time, button);
}

InputScript& InputScript::click(Vec2 at, double time, double holdSeconds) {
    return press(at, time).release(at, time + holdSeconds);
}

InputScript& InputScript::drag(Vec2 from, Vec2 to, double startTime, double duration, int steps) {
    assert(steps >= 1 && duration >= 0.0 && "a drag has at least one step and no negative time");
    press(from, startTime);
    // With start 1, duration 2 and 4 steps, the moves fall at 1.5, 2, 2.5 and 3. The release
    // shares the last time and follows because it is added later.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * t, startTime + duration * t);
    }
    return release(to, startTime + duration);
}

// The finger id travels in the event's button field, where InputService::applyTouch() reads it.
InputScript& InputScript::touch(Vec2 at, double time, int finger) {
    return pointer(InputEventType::TouchDown, at, time, finger);
}

InputScript& InputScript::touchMove(Vec2 to, double time, int finger) {
    return pointer(InputEventType::TouchMove, to, time, finger);
}

InputScript& InputScript::untouch(Vec2 at, double time, int finger) {
    return pointer(InputEventType::TouchUp, at, time, finger);
}

InputScript& InputScript::keyDown(Key key, double time) {
    return keyEvent(InputEventType::KeyDown, key, time);
}

InputScript& InputScript::keyUp(Key key, double time) {
    return keyEvent(InputEventType::KeyUp, key, time);
}

InputScript& InputScript::keyPress(Key key, double time, double holdSeconds) {
    return keyDown(key, time).keyUp(key, time + holdSeconds);
}

InputScript& InputScript::scroll(float steps, double time) {
    InputEvent event;
    event.type = InputEventType::Scroll;
    event.scroll = steps;
    return add(std::move(event), time);
}

InputScript& InputScript::type(std::string text, double time) {
    InputEvent event;
    event.type = InputEventType::Text;
    event.text = std::move(text);
    return add(std::move(event), time);
}

double InputScript::endTime() const {
    return entries_.empty() ? 0.0 : entries_.back().time;
}

void InputScript::takeDue(double now, std::vector<InputEvent>& out) {
    // Taken entries stay in the list, so endTime() still counts them.
    for (; next_ < entries_.size() && entries_[next_].time <= now + kDueEpsilon; ++next_)
        out.push_back(entries_[next_].event);
}
