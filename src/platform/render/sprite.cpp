/*
 * Makes a sprite that covers a full texture, borrowing the texture's name when none is given; a
 * null texture leaves the size at zero.
 */
#include "platform/render/sprite.h"

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture> texture, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name.empty() && texture ? texture->name() : std::move(name);
    if (texture) {
        sprite->width = static_cast<float>(texture->width());
        sprite->height = static_cast<float>(texture->height());
    }
    // Moved last, because the name and size are read from it above.
    sprite->texture = std::move(texture);
    return sprite;
}
