#include "platform/input/screen.h"

#include "platform/input/input_service.h"

int Screen::width() {
    const InputService* input = InputService::find();
    return input ? input->screenWidth() : kDefaultWidth;
}

int Screen::height() {
    const InputService* input = InputService::find();
    return input ? input->screenHeight() : kDefaultHeight;
}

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
