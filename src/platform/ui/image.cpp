#include "platform/ui/image.h"

#include "platform/render/texture.h"
#include "platform/ui/ui_batcher.h"

void Image::draw(UiBatcher& batcher, const UiPlacement& placement, float alpha) {
    Vec2 uvMin(0.0f), uvMax(1.0f);
    std::shared_ptr<Texture> texture;
    if (sprite && sprite->texture) {
        texture = sprite->texture;
        const Vec2 size(static_cast<float>(texture->width()),
                        static_cast<float>(texture->height()));
        uvMin = Vec2(sprite->x, sprite->y) / size;
        uvMax = Vec2(sprite->x + sprite->width, sprite->y + sprite->height) / size;
    }
    batcher.addQuad(placement, placement.rect, uvMin, uvMax, drawnColor(alpha), texture);
}
