#pragma once
// Sprite: a rectangle of a texture, in pixels, as the UI and patterns use it.
#include <memory>
#include <string>

#include "platform/render/texture.h"

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    float x = 0, y = 0, width = 0, height = 0;  // rectangle in the texture's pixels

    static std::shared_ptr<Sprite> whole(std::shared_ptr<Texture> texture, std::string name = {});
};
