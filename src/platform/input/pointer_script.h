#pragma once
// A pointer script as text: one event a line, "SECONDS press|move|release X Y", seconds from the
// script's start and pixels from the screen's top-left corner. Blank lines and lines starting with
// '#' are skipped. Read into the platform's events (y upward), for a screen of a given size.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_event.h"

struct PointerScriptEvent {
    double seconds = 0.0;
    InputEvent event;
};

struct PointerScriptRead {
    std::vector<PointerScriptEvent> events;  // in time order
    std::string error;                       // "line N: what is wrong"; empty when read
};

PointerScriptRead readPointerScript(std::string_view text, Vec2 screenPixels);
