#pragma once
// InputEvent: one platform-neutral input event, as a window backend or an input script makes it.
// Positions are screen pixels with x to the right and y upward.
#include <cstdint>
#include <string>

#include "platform/math/types.h"

enum class Key : uint8_t {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Delete,
    Home,
    End,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Count
};

enum class InputEventType : uint8_t {
    PointerMove,
    PointerDown,
    PointerUp,
    TouchDown,
    TouchMove,
    TouchUp,
    KeyDown,
    KeyUp,
    Scroll,
    Text,
    Resize,
    Quit,
};

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position{0.0f};  // pointer and touch events
    int button = 0;       // pointer button (0 primary, 1 secondary, 2 middle) or touch finger id
    Key key = Key::Unknown;
    float scroll = 0.0f;  // wheel steps, positive away from the user
    std::string text{};   // typed text, UTF-8
    int width = 0;        // resize: the new screen size in pixels
    int height = 0;
};
