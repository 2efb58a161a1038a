#pragma once
// Image: fills its rectangle with a sprite, or with plain colour when it has none; the colour
// multiplies the sprite.
#include <memory>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;

    void draw(UiBatcher& batcher, const UiPlacement& placement, float alpha) override;
};
