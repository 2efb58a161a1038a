/*
 * Checks how single SDL events become InputEvents, by filling in an SDL_Event by hand and passing
 * it with fixed window metrics to translateSdlEvent(). Its result says whether the event is
 * wanted, and the output event carries the translation. Positions come out in drawable pixels with
 * y counted from the bottom, while SDL counts mouse positions in window coordinates from the top.
 */
#include "platform/window/sdl/sdl_events.h"

#include <gtest/gtest.h>

namespace {
// A window 400 x 300 in screen coordinates on a display of twice the density.
const SdlWindowMetrics kWindow{400, 300, 800, 600};

// For events that must be accepted. A refusal is recorded as a failure but does not stop the test,
// which then goes on with a default InputEvent.
InputEvent translated(const SDL_Event& event) {
    InputEvent out;
    EXPECT_TRUE(translateSdlEvent(event, kWindow, out));
    return out;
}
}  // namespace

TEST(SdlEvents, MouseButtonsBecomePointerEventsInPixelsWithYUpward) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.x = 100;
    event.button.y = 0;
    const InputEvent out = translated(event);
    EXPECT_EQ(out.type, InputEventType::PointerDown);
    // SDL numbers left, middle and right 1, 2 and 3; here the right button is 1.
    EXPECT_EQ(out.button, 1);
    // Twice the density turns x = 100 into 200. The top row, y = 0, becomes the last of 600 rows
    // counted from the bottom, 600 - 1 - 0 = 599.
    EXPECT_EQ(out.position, Vec2(200, 599));
}

TEST(SdlEvents, FingersArePlacedOnTheDrawable) {
    SDL_Event event{};
    event.type = SDL_FINGERMOTION;
    event.tfinger.fingerId = 3;
    event.tfinger.x = 0.5f;
    event.tfinger.y = 1.0f;
    const InputEvent out = translated(event);
    EXPECT_EQ(out.type, InputEventType::TouchMove);
    EXPECT_EQ(out.button, 3);
    // SDL gives finger positions as fractions, which are spread over the first to the last pixel:
    // 0.5 * 799 = 399.5, and the bottom edge, 1.0, becomes 0.
    EXPECT_EQ(out.position, Vec2(399.5f, 0.0f));
}

TEST(SdlEvents, KeysWheelTextResizeAndQuit) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_e;
    EXPECT_EQ(translated(key).key, Key::E);
    key.key.keysym.sym = SDLK_4;
    EXPECT_EQ(translated(key).key, Key::Alpha4);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    // A flipped wheel reports the opposite sign, so it is turned back and 1 becomes -1.
    EXPECT_EQ(translated(wheel).scroll, -1.0f);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "é", sizeof(text.text.text));
    EXPECT_EQ(translated(text).text, "é");

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    const InputEvent resized = translated(resize);
    EXPECT_EQ(resized.type, InputEventType::Resize);
    // The event itself carries no size here. The result is the drawable's 800 x 600 from the
    // metrics, not the window's 400 x 300.
    EXPECT_EQ(resized.width, 800);
    EXPECT_EQ(resized.height, 600);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translated(quit).type, InputEventType::Quit);
}

TEST(SdlEvents, RepeatsUnknownKeysAndMiceMadeFromTouchesAreDropped) {
    InputEvent out;
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_a;
    // A held key makes the system send further key-downs, which would otherwise look like new
    // presses.
    repeat.key.repeat = 1;
    EXPECT_FALSE(translateSdlEvent(repeat, kWindow, out));

    SDL_Event unknown{};
    unknown.type = SDL_KEYUP;
    unknown.key.keysym.sym = SDLK_F13;
    EXPECT_FALSE(translateSdlEvent(unknown, kWindow, out));

    SDL_Event fromTouch{};
    fromTouch.type = SDL_MOUSEMOTION;
    // SDL also makes mouse events out of touches and marks them with this id. Letting them through
    // would count one finger twice.
    fromTouch.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(translateSdlEvent(fromTouch, kWindow, out));

    SDL_Event side{};
    side.type = SDL_MOUSEBUTTONDOWN;
    side.button.button = SDL_BUTTON_X1;
    EXPECT_FALSE(translateSdlEvent(side, kWindow, out));
}
