#pragma once
// ThumbnailAtlas: the board's level pictures, each shrunk to about the size a tile shows it at
// and laid side by side in one texture (a further one past a hundred), so that the board keeps a
// few megabytes of pictures rather than every full one, and all its tiles share one texture.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite.h"

class ThumbnailAtlas {
public:
    // A cell's side in pixels: a tile's picture on a phone 1080 pixels wide, five to a row.
    static constexpr int kCellPixels = 192;
    static constexpr int kCellsPerSide = 10;

    // The region (in the picture's pixels) shrunk to fit a cell, keeping its shape.
    std::shared_ptr<Sprite> add(const Texture& picture, float x, float y, float width, float height,
                                std::string name);
    const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }

private:
    std::vector<std::shared_ptr<Texture>> pages_;
    int cellsUsed_ = 0;  // on the last page
};
