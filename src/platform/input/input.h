#pragma once
// Input: what the player does this frame, read from the running engine's input service (nothing
// pressed when it has none). The pointer is the mouse or the first finger, in screen pixels with
// x to the right and y upward; button 0 is the primary one.
#include <string>
#include <string_view>

#include "platform/input/input_event.h"

class Input {
public:
    static Vec2 mousePosition();
    static bool getMouseButtonDown(int button);  // went down this frame
    static bool getMouseButton(int button);      // held
    static bool getMouseButtonUp(int button);    // went up this frame
    static bool getKeyDown(Key key);
    static bool getKey(Key key);
    static bool getKeyUp(Key key);
    // "Mouse ScrollWheel": wheel steps this frame, positive away from the user.
    static float getAxis(std::string_view axis);
    static int touchCount();
    // Text typed this frame.
    static std::string inputString();
};
