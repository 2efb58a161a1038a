/*
 * Turns one SDL event into at most one input event. The first translateSdlEvent finds the event's
 * window and measures it; the second does the translation from those numbers, so it can run
 * without a window. It switches on the event type, and pointer(), touch() and key() fill in their
 * kinds of event. A false result means there is nothing to deliver, and `out` may then be partly
 * filled.
 */
#include "platform/window/sdl/sdl_events.h"

#include <algorithm>

namespace {
// Letters and digits are mapped by their distance from the first one, so Key must list A to Z and
// Alpha0 to Alpha9 without gaps: SDLK_c lies 2 after SDLK_a and becomes Key::A + 2.
Key keyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        // Both Enter keys become Return, so the input cannot tell them apart.
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        default:
            return Key::Unknown;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3; the input counts primary, secondary, middle.
int buttonOf(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        // Further buttons, such as the side ones, get -1, which pointer() turns into an ignored
        // event.
        default:
            return -1;
    }
}

// Window coordinates, y downward, to drawable pixels, y upward.
Vec2 pixelsOf(int x, int y, const SdlWindowMetrics& window) {
    // A window 450 wide with 900 pixels gives a scale of 2. Without a size the scale is 1, which
    // avoids dividing by zero.
    const float scaleX = window.width > 0 ? float(window.pixelWidth) / float(window.width) : 1.0f;
    const float scaleY =
        window.height > 0 ? float(window.pixelHeight) / float(window.height) : 1.0f;
    // With 975 units over 1950 pixels, y = 0 at the top becomes 1949 and y = 974 becomes 1.
    return {float(x) * scaleX, float(window.pixelHeight - 1) - float(y) * scaleY};
}

// SDL gives a finger's place as fractions of the window.
Vec2 pixelsOf(float x, float y, const SdlWindowMetrics& window) {
    // The fractions 0 to 1 span the first to the last pixel: 0.5 of 900 pixels is 449.5. The max
    // keeps an unmeasured window from giving a span of -1.
    return {x * float(std::max(window.pixelWidth - 1, 0)),
            (1.0f - y) * float(std::max(window.pixelHeight - 1, 0))};
}

bool pointer(InputEventType type, int x, int y, int button, const SdlWindowMetrics& window,
             InputEvent& out) {
    if (button < 0) return false;
    out.type = type;
    out.position = pixelsOf(x, y, window);
    out.button = button;
    return true;
}

bool touch(InputEventType type, const SDL_TouchFingerEvent& finger, const SdlWindowMetrics& window,
           InputEvent& out) {
    out.type = type;
    out.position = pixelsOf(finger.x, finger.y, window);
    // The finger's id travels in the button field, so the down, move and up of one finger can be
    // matched.
    out.button = static_cast<int>(finger.fingerId);
    return true;
}

bool key(InputEventType type, const SDL_KeyboardEvent& event, InputEvent& out) {
    // A key held down gives one KeyDown until it is released.
    if (event.repeat) return false;
    out.type = type;
    out.key = keyOf(event.keysym.sym);
    return out.key != Key::Unknown;
}

Uint32 windowIdOf(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            return event.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.windowID;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return event.tfinger.windowID;
        case SDL_WINDOWEVENT:
            return event.window.windowID;
        default:
            // Wheel, key and text events land here too. No window has id 0, so the caller falls
            // back to the focused one; those events do not use the metrics anyway.
            return 0;
    }
}

SdlWindowMetrics metricsOf(SDL_Window* window) {
    SdlWindowMetrics metrics;
    if (!window) return metrics;
    SDL_GetWindowSize(window, &metrics.width, &metrics.height);
    SDL_GL_GetDrawableSize(window, &metrics.pixelWidth, &metrics.pixelHeight);
    // Without a drawable size, pixels are taken to equal window units, which makes the scale 1.
    if (metrics.pixelWidth <= 0 || metrics.pixelHeight <= 0) {
        metrics.pixelWidth = metrics.width;
        metrics.pixelHeight = metrics.height;
    }
    return metrics;
}
}  // namespace

bool translateSdlEvent(const SDL_Event& event, InputEvent& out) {
    SDL_Window* window = SDL_GetWindowFromID(windowIdOf(event));
    // Some platforms leave a touch's window unnamed.
    if (!window) window = SDL_GetMouseFocus();
    if (!window) window = SDL_GetKeyboardFocus();
    return translateSdlEvent(event, metricsOf(window), out);
}

bool translateSdlEvent(const SDL_Event& event, const SdlWindowMetrics& window, InputEvent& out) {
    out = InputEvent{};
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL also reports the finger itself, so letting its made-up mouse event through would
            // count one touch twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            // A move has no button of its own; 0 gets it past the check in pointer().
            return pointer(InputEventType::PointerMove, event.motion.x, event.motion.y, 0, window,
                           out);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            return pointer(event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown
                                                             : InputEventType::PointerUp,
                           event.button.x, event.button.y, buttonOf(event.button.button), window,
                           out);
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            out.type = InputEventType::Scroll;
            // A flipped wheel reports the opposite sign, so -1.5 becomes 1.5. A purely sideways
            // scroll leaves 0 here and is dropped.
            out.scroll = event.wheel.preciseY *
                         (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            return out.scroll != 0.0f;
        case SDL_FINGERDOWN:
            return touch(InputEventType::TouchDown, event.tfinger, window, out);
        case SDL_FINGERMOTION:
            return touch(InputEventType::TouchMove, event.tfinger, window, out);
        case SDL_FINGERUP:
            return touch(InputEventType::TouchUp, event.tfinger, window, out);
        case SDL_KEYDOWN:
            return key(InputEventType::KeyDown, event.key, out);
        case SDL_KEYUP:
            return key(InputEventType::KeyUp, event.key, out);
        case SDL_TEXTINPUT:
            out.type = InputEventType::Text;
            out.text = event.text.text;
            return !out.text.empty();
        case SDL_WINDOWEVENT:
            // SDL sends this one for resizes by the user and by the program alike; handling
            // SDL_WINDOWEVENT_RESIZED as well would report a user's resize twice.
            if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
            out.type = InputEventType::Resize;
            // The event's own numbers are window units, so the measured drawable size is used
            // instead.
            out.width = window.pixelWidth;
            out.height = window.pixelHeight;
            return out.width > 0 && out.height > 0;
        case SDL_QUIT:
            out.type = InputEventType::Quit;
            return true;
        default:
            return false;
    }
}
