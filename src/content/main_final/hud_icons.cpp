#include "content/main_final/hud_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace {

constexpr int kSize = 128;
constexpr int kSamples = 4;  // per axis, for smooth edges
constexpr float kPi = std::numbers::pi_v<float>;

// p is in -1..1 with y upward; the shape says whether a point is inside.
using Shape = std::function<bool(float x, float y)>;

std::shared_ptr<Sprite> draw(const char* name, const Shape& inside, Color ink = Color(1, 1, 1)) {
    auto texture = std::make_shared<Texture>(kSize, kSize, name);
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (px + (sx + 0.5f) / kSamples) / kSize * 2.0f - 1.0f;
                    const float y = (py + (sy + 0.5f) / kSamples) / kSize * 2.0f - 1.0f;
                    covered += inside(x, y) ? 1 : 0;
                }
            texture->setPixel(px, py,
                              ink.withAlpha(static_cast<float>(covered) / (kSamples * kSamples)));
        }
    return Sprite::whole(texture, name);
}

float angleOf(float x, float y) {
    const float a = std::atan2(y, x);
    return a < 0.0f ? a + 2.0f * kPi : a;
}

// Inside the triangle abc (either winding).
bool inTriangle(float x, float y, const float (&t)[6]) {
    const auto side = [&](int i, int j) {
        return (t[j] - t[i]) * (y - t[i + 1]) - (t[j + 1] - t[i + 1]) * (x - t[i]);
    };
    const float d1 = side(0, 2), d2 = side(2, 4), d3 = side(4, 0);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

}  // namespace

namespace HudIcons {

std::shared_ptr<Sprite> gear() {
    return draw("gear", [](float x, float y) {
        const float r = std::hypot(x, y);
        const bool tooth = std::cos(8.0f * angleOf(x, y)) > 0.2f;
        return r > 0.28f && r < (tooth ? 0.86f : 0.66f);
    });
}

// A ring open at the upper right, its end turned into an arrow head.
std::shared_ptr<Sprite> retry() {
    return draw("retry", [](float x, float y) {
        const float r = std::hypot(x, y);
        const float a = angleOf(x, y);
        const bool ring = r > 0.44f && r < 0.7f && (a > 0.9f);
        const float head[6] = {0.3f, 0.1f, 0.95f, 0.1f, 0.62f, 0.55f};
        return ring || inTriangle(x, y, head);
    });
}

std::shared_ptr<Sprite> coin() {
    return draw("coin", [](float x, float y) {
        const float r = std::hypot(x, y);
        return r < 0.92f && (r < 0.62f || r > 0.72f);
    });
}

std::shared_ptr<Sprite> star() {
    return draw("star", [](float x, float y) {
        // A five-pointed star: the radius limit alternates between the points and the notches.
        const float a = angleOf(x, y) - kPi / 2.0f;
        const float sector = 2.0f * kPi / 5.0f;
        const float within = std::fabs(std::remainder(a, sector)) / (sector / 2.0f);
        return std::hypot(x, y) < 0.95f - 0.55f * within;
    });
}

std::shared_ptr<Sprite> hand() {
    return draw("hand", [](float x, float y) {
        const bool finger = std::fabs(x) < 0.16f && y > -0.55f && y < 0.5f;
        const bool tip = std::hypot(x, y + 0.55f) < 0.16f;
        const bool palm = x > -0.16f && x < 0.62f && y > 0.2f && y < 0.92f;
        const bool knuckles = std::hypot(x - 0.23f, y - 0.2f) < 0.39f;
        return finger || tip || palm || knuckles;
    });
}

// One picture for every disc and ring, so rows of them draw as one batch.
std::shared_ptr<Sprite> disc() {
    static const std::shared_ptr<Sprite> sprite =
        draw("disc", [](float x, float y) { return std::hypot(x, y) < 0.94f; });
    return sprite;
}

std::shared_ptr<Sprite> ring() {
    static const std::shared_ptr<Sprite> sprite = draw("ring", [](float x, float y) {
        const float r = std::hypot(x, y);
        return r < 0.94f && r > 0.78f;
    });
    return sprite;
}

std::shared_ptr<Sprite> pill(Color color) {
    return draw(
        "pill",
        // Drawn to be stretched about four times wider than tall: the ends come out round.
        [](float x, float y) {
            return std::hypot(std::max(std::fabs(x) - 0.7f, 0.0f) / 0.3f, y) < 0.9f;
        },
        color);
}

}  // namespace HudIcons
