/*
 * Parses hex text into colours, with black for malformed text, and gives colours a named lerp.
 */
#include "platform/render/color.h"

#include <cstring>

#include "platform/math/interpolation.h"

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color Color::fromHex(const char* hex) {
    if (!hex || hex[0] != '#') return black();
    const size_t length = std::strlen(hex + 1);
    if (length != 6 && length != 8) return black();
    // Alpha starts opaque and is overwritten only by eight digits: "#FF8000" gives 255, 128, 0,
    // 255.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < length / 2; ++i) {
        const int high = hexDigit(hex[1 + 2 * i]), low = hexDigit(hex[2 + 2 * i]);
        // One bad digit rejects the whole text, so no partly read colour is returned.
        if (high < 0 || low < 0) return black();
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color lerp(Color from, Color to, float t) {
    return math::lerp(from, to, t);
}
