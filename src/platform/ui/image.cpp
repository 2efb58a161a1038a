/*
 * Draws one quad over the whole placement rectangle, textured from a sprite's part of its texture
 * or plain when there is no sprite or texture.
 */
#include "platform/ui/image.h"

#include "platform/render/texture.h"
#include "platform/ui/ui_batcher.h"

void Image::draw(UiBatcher& batcher, const UiPlacement& placement, float alpha) {
    if (!sprite || !sprite->texture)
        return batcher.addSolidQuad(placement, placement.rect, drawnColor(alpha));
    const std::shared_ptr<Texture>& texture = sprite->texture;
    const Vec2 size(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    // Pixels become fractions of the texture: x 64 and width 32 in a 256-pixel-wide texture give u
    // from 0.25 to 0.375.
    const Vec2 uvMin = Vec2(sprite->x, sprite->y) / size;
    const Vec2 uvMax = Vec2(sprite->x + sprite->width, sprite->y + sprite->height) / size;
    batcher.addQuad(placement, placement.rect, uvMin, uvMax, drawnColor(alpha), texture);
}
