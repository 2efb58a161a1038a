/*
 * Paints a white dot into a 64 by 64 texture and wraps it in a material, built on the first
 * request and then kept in the current RenderRegistry for later callers.
 */
#include "platform/render/soft_dot.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_registry.h"
#include "platform/render/texture.h"

namespace {
std::shared_ptr<Material> makeSoftDot() {
    constexpr int kSize = 64;
    auto dot = std::make_shared<Texture>(kSize, kSize, "soft dot");
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Maps pixel centres into -1..1: x = 0 gives about -0.984 and x = 63 about 0.984.
            const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
            // Alpha is 1 up to radius 0.75, then falls evenly to 0 at radius 1 (0.4 at radius
            // 0.9); the corners lie farther out and clamp to 0.
            const float edge = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 4.0f, 0.0f, 1.0f);
            dot->setPixel(x, y, Color(1, 1, 1, edge));
        }
    }
    auto made = std::make_shared<Material>("Unlit/Transparent", "Soft dot");
    made->setTexture("_MainTex", dot);
    made->renderQueue = 3000;
    return made;
}
}  // namespace

std::shared_ptr<Material> softDotMaterial() {
    // Has to be a reference, so that the assignment below stores into the registry.
    std::shared_ptr<Material>& held = RenderRegistry::current().softDot;
    if (!held) held = makeSoftDot();
    return held;
}
