#pragma once
// LevelImgDATA: one level picture as the board loaded it.
#include <memory>
#include <string>

#include "platform/render/sprite.h"

struct LevelImgDATA {
    std::shared_ptr<Sprite> sprite;
    std::string imgPath;
};
