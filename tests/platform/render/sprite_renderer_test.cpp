// World-space sprites: size from pixels per unit, placement by the pivot, the sprite's rectangle.
#include "platform/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include "offscreen_fixture.h"

namespace {

class SpriteDrawing : public OffscreenTest {
protected:
    // Two texels side by side: red on the left, green on the right.
    SpriteRenderer& addSprite(float x, float width) {
        auto texture = std::make_shared<Texture>(2, 1);
        texture->filter = TextureFilter::Point;
        texture->setPixel(0, 0, Color(1, 0, 0));
        texture->setPixel(1, 0, Color(0, 1, 0));
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = texture;
        sprite->x = x;
        sprite->width = width;
        sprite->height = 1;
        auto& renderer = engine.activeScene().createNode("Sprite").addComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        return renderer;
    }

    // The pixel at a world point (the camera shows -5..5 on both axes).
    static int pixelOf(float world) { return static_cast<int>((world + 5.0f) * kSize / 10.0f); }
};

TEST_F(SpriteDrawing, SizeComesFromPixelsPerUnitAndThePivotSitsAtTheNode) {
    auto& sprite = addSprite(0, 2);
    sprite.pixelsPerUnit = 0.5f;  // 4 x 2 world units
    sprite.pivot = {0, 0};
    EXPECT_EQ(sprite.localSize(), Vec2(4, 2));
    const auto pixels = frame();
    expectColorNear(pixels->pixel(pixelOf(1), pixelOf(1)), Color(1, 0, 0));
    expectColorNear(pixels->pixel(pixelOf(3), pixelOf(1)), Color(0, 1, 0));
    expectColorNear(pixels->pixel(pixelOf(-1), pixelOf(1)), Color(0, 0, 1));
    expectColorNear(pixels->pixel(pixelOf(1), pixelOf(2.5f)), Color(0, 0, 1));
}

TEST_F(SpriteDrawing, ACentredPivotAndAPartOfTheTextureFollowChanges) {
    auto& sprite = addSprite(0, 2);
    sprite.pixelsPerUnit = 0.5f;
    expectColorNear(frame()->pixel(pixelOf(-1), pixelOf(0)), Color(1, 0, 0));
    sprite.sprite->x = 1;  // only the green texel, 2 units wide around the node
    sprite.sprite->width = 1;
    sprite.color = Color(0.5f, 0.5f, 0.5f);
    const auto pixels = frame();
    expectColorNear(pixels->pixel(pixelOf(-0.5f), pixelOf(0)), Color(0, 0.5f, 0));
    expectColorNear(pixels->pixel(pixelOf(-1.5f), pixelOf(0)), Color(0, 0, 1));
}

}  // namespace
