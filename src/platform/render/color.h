#pragma once
// Color: linear RGBA in [0, 1] as floats; equal under the engine's point-and-colour rule.
#include <algorithm>
#include <cstdint>

#include "platform/math/equality.h"

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    static constexpr Color fromBytes(uint8_t red, uint8_t green, uint8_t blue,
                                     uint8_t alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    // A channel as a byte, clamped to [0, 1] and rounded.
    static constexpr uint8_t toByte(float channel) {
        return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    // "#RRGGBB" or "#RRGGBBAA"; black when the text is malformed.
    static Color fromHex(const char* hex);

    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend Color operator*(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
    friend Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // The equality rule of points and colours: sum of squared differences below 1e-10.
    friend bool operator==(Color x, Color y) {
        return math::approximatelyEqual(Vec4(x.r, x.g, x.b, x.a), Vec4(y.r, y.g, y.b, y.a));
    }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

Color lerp(Color from, Color to, float t);  // t clamped to [0, 1]
