#include "platform/ui/ui_batcher.h"

#include "platform/render/font.h"

UiBatcher::Batch& UiBatcher::batchFor(const std::shared_ptr<Texture>& texture) {
    if (used_ > 0 && batches_[used_ - 1]->texture == texture) return *batches_[used_ - 1];
    if (used_ == batches_.size()) {
        batches_.push_back(std::make_unique<Batch>());
        batches_.back()->mesh.markDynamic();
    }
    Batch& batch = *batches_[used_++];
    if (batch.texture != texture || !batch.material.getTexture("_MainTex")) {
        batch.texture = texture;
        batch.material.setTexture("_MainTex", texture);
    }
    batch.mesh.clearVertices();
    return batch;
}

void UiBatcher::addQuad(const UiPlacement& placement, const Rect& rect, Vec2 uvMin, Vec2 uvMax,
                        Color color, const std::shared_ptr<Texture>& texture) {
    if (color.a <= 0.0f) return;
    Mesh& mesh = batchFor(texture).mesh;
    auto& positions = mesh.verticesForWriting();
    auto& uvs = mesh.uvsForWriting();
    auto& colors = mesh.colorsForWriting();
    const Vec2 corners[4] = {
        rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
    const Vec2 cornerUvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    for (int i = 0; i < 4; ++i) {
        positions.emplace_back(placement.toCanvasPoint(corners[i]), 0.0f);
        uvs.push_back(cornerUvs[i]);
        colors.push_back(color);
    }
}

void UiBatcher::addSolidQuad(const UiPlacement& placement, const Rect& rect, Color color) {
    const std::shared_ptr<Font> font = Font::defaultFont();
    if (!font) return addQuad(placement, rect, Vec2(0.0f), Vec2(1.0f), color, nullptr);
    addQuad(placement, rect, font->solidUv(), font->solidUv(), color, font->atlas());
}

void UiBatcher::draw(RenderBackend& backend) {
    for (size_t i = 0; i < used_; ++i) {
        Mesh& mesh = batches_[i]->mesh;
        mesh.setQuadIndices(mesh.vertices().size() / 4);
        backend.draw({&mesh, &batches_[i]->material, Mat4(1.0f), {}});
    }
}
