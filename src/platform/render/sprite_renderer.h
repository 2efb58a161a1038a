#pragma once
// SpriteRenderer: a sprite drawn in the world on its node's x-y plane, facing -z (a viewer looking
// along +z). Its size in world units is the sprite's size in pixels over pixelsPerUnit; the pivot
// (0..1 of the sprite, from its lower-left corner) sits at the node's position.
#include <memory>

#include "platform/math/types.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    Color color = Color::white();

    // The sprite's rectangle in the node's local units; empty without a sprite.
    Vec2 localSize() const;

    void collect(DrawList& list) override;

private:
    struct Shape {
        const Sprite* sprite = nullptr;
        float x = 0, y = 0, width = 0, height = 0;
        Vec2 pivot{0.0f};
        float pixelsPerUnit = 0;
        bool operator==(const Shape&) const = default;
    };
    Shape shapeNow() const;
    void rebuild(const Shape& shape);

    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>("Sprite");
    std::shared_ptr<Material> material_;
    Shape built_;
};
