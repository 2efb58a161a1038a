#pragma once
// LevelImgDATA: one level picture as the board loaded it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite.h"

struct LevelImgDATA {
    std::shared_ptr<Sprite> sprite;
    std::vector<uint8_t> imgData;  // the PNG file's bytes
    std::string imgPath;
};
