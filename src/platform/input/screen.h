#pragma once
// Screen: the size in pixels of the window (or of the headless screen) of the running engine,
// and the safe area: the pixels at each edge that the phone covers (a notch, rounded corners, a
// home bar). The browser page sets the insets; a desktop window has none.
#include "platform/math/types.h"

struct ScreenInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    bool operator==(const ScreenInsets&) const = default;
};

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 2340;

    static int width();
    static int height();
    static Vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    static void setSize(int width, int height);
    static ScreenInsets safeArea();
    static void setSafeArea(ScreenInsets insets);
    // Dots per inch, 0 where the platform gives none (offscreen, most desktops).
    static float dpi();
    static void setDpi(float dpi);
    // Pixels per density-independent pixel (160 per inch); where no density is given, the short
    // side counts as kAssumedShortSideDp, a common phone.
    static constexpr float kAssumedShortSideDp = 360.0f;
    static float pixelsPerDp() { return pixelsPerDp(size()); }
    // The same for a screen of that size at this screen's density.
    static float pixelsPerDp(Vec2 screenPixels);
};
