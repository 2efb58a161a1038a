#pragma once
// Translation of SDL's events into the platform's input events: positions in pixels of the
// window's drawable with y upward, touches as fingers, wheel steps away from the user positive.
#include <SDL.h>

#include "platform/input/input_event.h"

// A window's size in screen coordinates and in drawable pixels (they differ on dense displays).
struct SdlWindowMetrics {
    int width = 0;
    int height = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// False for an event that the input does not use, such as a key repeat or a mouse event that
// SDL made up from a touch; the event's window is looked up for its metrics.
bool translateSdlEvent(const SDL_Event& event, InputEvent& out);
bool translateSdlEvent(const SDL_Event& event, const SdlWindowMetrics& window, InputEvent& out);
