/*
 * Turns a sprite into a four-vertex quad and adds it to the draw list. collect() compares the
 * current sprite, rectangle, pivot and scale with those the mesh was built from, rebuilds on a
 * difference, then picks a material and a tint. The tint travels as an override, so changing the
 * colour needs no rebuild.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

Vec2 SpriteRenderer::localSize() const {
    if (!sprite || pixelsPerUnit <= 0.0f) return Vec2(0.0f);
    return Vec2(sprite->width, sprite->height) / pixelsPerUnit;
}

// Dereferences sprite, so collect() tests it for null first.
SpriteRenderer::Shape SpriteRenderer::shapeNow() const {
    return {sprite.get(),   sprite->x, sprite->y,    sprite->width,
            sprite->height, pivot,     pixelsPerUnit};
}

void SpriteRenderer::rebuild(const Shape& shape) {
    const Vec2 size = localSize();
    // A 200 by 100 pixel sprite at 100 pixels per unit has size (2, 1); with pivot (0.5, 0.5) it
    // spans (-1, -0.5) to (1, 0.5).
    const Vec2 min = -pivot * size, max = min + size;
    const Texture& texture = *sprite->texture;
    const Vec2 pixels(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    const Vec2 uvMin = Vec2(shape.x, shape.y) / pixels;
    const Vec2 uvMax = Vec2(shape.x + shape.width, shape.y + shape.height) / pixels;
    mesh_->setVertices(
        {{min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}});
    mesh_->setNormals(std::vector<Vec3>(4, Vec3(0, 0, -1)));
    mesh_->setUvs({uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}});
    // Both triangles are wound so that the cross product of their edges points to -z, like the
    // normals.
    mesh_->setIndices({0, 2, 1, 0, 3, 2});
    built_ = shape;
}

void SpriteRenderer::collect(DrawList& list) {
    if (!sprite || !sprite->texture || pixelsPerUnit <= 0.0f) return;
    if (const Shape shape = shapeNow(); !(shape == built_)) rebuild(shape);
    // A material given by the scene wins; otherwise one of its own shows the sprite's texture.
    const Material* material = sharedMaterial();
    if (!material) {
        // Kept apart from the shared materials, so sharedMaterial() stays null and a material set
        // later takes over.
        if (!material_) {
            material_ = std::make_shared<Material>("Unlit/Transparent", "Sprite");
            material_->renderQueue = DrawList::kTransparentQueue + 500;
        }
        if (material_->getTexture("_MainTex") != sprite->texture)
            material_->setTexture("_MainTex", sprite->texture);
        material = material_.get();
    }
    MaterialOverrides tinted = overrides();
    // A colour override set on the renderer wins over the color field.
    if (!tinted.color) tinted.color = color;
    list.add(mesh_.get(), material, node().localToWorld(), &tinted);
}
