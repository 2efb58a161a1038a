/*
 * Forwards each query to the running engine's InputService through one helper, `read`, which
 * supplies a neutral answer when there is no service. No state is kept here, so the values are
 * whatever the service holds at the moment of the call.
 */
#include "platform/input/input.h"

#include <cassert>

#include "platform/input/input_service.h"

namespace {
// Asks the service, or answers `otherwise` when the engine has no input.
template <typename Read, typename Value>
Value read(Read&& query, Value otherwise) {
    const InputService* input = InputService::find();
    // The return type is deduced from `otherwise`, so the fallback also fixes what the query's
    // result converts to: 0 gives int, 0.0f gives float.
    return input ? query(*input) : otherwise;
}
}  // namespace

Vec2 Input::mousePosition() {
    return read([](const InputService& in) { return in.pointerPosition(); }, Vec2(0.0f));
}

bool Input::getMouseButtonDown(int button) {
    return read([&](const InputService& in) { return in.buttonDown(button); }, false);
}

bool Input::getMouseButton(int button) {
    return read([&](const InputService& in) { return in.buttonHeld(button); }, false);
}

bool Input::getMouseButtonUp(int button) {
    return read([&](const InputService& in) { return in.buttonUp(button); }, false);
}

bool Input::getKeyDown(Key key) {
    return read([&](const InputService& in) { return in.keyDown(key); }, false);
}

bool Input::getKey(Key key) {
    return read([&](const InputService& in) { return in.keyHeld(key); }, false);
}

bool Input::getKeyUp(Key key) {
    return read([&](const InputService& in) { return in.keyUp(key); }, false);
}

float Input::getAxis(std::string_view axis) {
    assert(axis == "Mouse ScrollWheel" && "the only input axis is \"Mouse ScrollWheel\"");
    // The assert above vanishes in builds with NDEBUG, where an unknown axis then reads as no
    // movement.
    if (axis != "Mouse ScrollWheel") return 0.0f;
    return read([](const InputService& in) { return in.scrollSteps(); }, 0.0f);
}

int Input::touchCount() {
    return read([](const InputService& in) { return in.touchCount(); }, 0);
}

std::string Input::inputString() {
    // The fallback is a std::string, so the text comes back as a copy the caller owns.
    return read([](const InputService& in) { return in.typedText(); }, std::string());
}
