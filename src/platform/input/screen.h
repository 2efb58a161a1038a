#pragma once
// Screen: the size in pixels of the window (or of the headless screen) of the running engine.
#include "platform/math/types.h"

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 2340;

    static int width();
    static int height();
    static Vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    static void setSize(int width, int height);
};
