/*
 * Holds 8-bit RGBA pixels row by row in rgba_ and gives bounds-checked access to single ones. A
 * render target leaves that buffer empty, so both accessors test for it before indexing.
 */
#include "platform/render/texture.h"

#include <algorithm>

Texture::Texture(int width, int height, std::string name)
    : name_(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      rgba_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255) {}

Texture::Texture(int width, int height, std::string name, RenderTargetTag)
    : name_(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      renderTarget_(true) {}

std::shared_ptr<Texture> Texture::renderTarget(int width, int height, std::string name) {
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(name), RenderTargetTag{}));
}

// Coordinates outside the texture clamp to the nearest edge pixel. With width 4, pixel (1, 2)
// starts at byte (2 * 4 + 1) * 4 = 36.
Color Texture::pixel(int x, int y) const {
    if (isRenderTarget()) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p =
        &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return Color::fromBytes(p[0], p[1], p[2], p[3]);
}

// Writes outside the texture are dropped, not clamped, and leave version_ unchanged.
void Texture::setPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || isRenderTarget()) return;
    uint8_t* p =
        &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    p[0] = Color::toByte(color.r);
    p[1] = Color::toByte(color.g);
    p[2] = Color::toByte(color.b);
    p[3] = Color::toByte(color.a);
    ++version_;
}
