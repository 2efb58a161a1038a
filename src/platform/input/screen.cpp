/*
 * Holds no state of its own: values are read from and written to whichever InputService find()
 * returns at the call, and without one the getters give fixed fallbacks.
 */
#include "platform/input/screen.h"

#include <algorithm>

#include "platform/input/input_service.h"

int Screen::width() {
    const InputService* input = InputService::find();
    return input ? input->screenWidth() : kDefaultWidth;
}

int Screen::height() {
    const InputService* input = InputService::find();
    return input ? input->screenHeight() : kDefaultHeight;
}

// Without a service the size is dropped, so width() and height() still give the defaults
// afterwards.
void Screen::setSize(int width, int height) {
    if (InputService* input = InputService::find()) input->setScreenSize(width, height);
}

ScreenInsets Screen::safeArea() {
    const InputService* input = InputService::find();
    return input ? input->safeArea() : ScreenInsets{};
}

void Screen::setSafeArea(ScreenInsets insets) {
    if (InputService* input = InputService::find()) input->setSafeArea(insets);
}

float Screen::dpi() {
    const InputService* input = InputService::find();
    return input ? input->dpi() : 0.0f;
}

void Screen::setDpi(float dpi) {
    if (InputService* input = InputService::find()) input->setDpi(dpi);
}

// A dpi of 320 gives 2; with a dpi of 0 or less, 1080 x 2340 gives 1080 / 360 = 3, the same in
// either orientation because the shorter side is used.
float Screen::pixelsPerDp(Vec2 screenPixels) {
    if (const float given = dpi(); given > 0.0f) return given / 160.0f;
    return std::min(screenPixels.x, screenPixels.y) / kAssumedShortSideDp;
}
