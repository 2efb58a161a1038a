/*
 * Collects quads already transformed to canvas units, then sorts them into as few texture runs as
 * their overlaps allow. Adding quads only fills a list; draw compares that list with the one last
 * built and, when they differ, assigns layers, sorts and refills the meshes. Batches are a pool of
 * which the first used_ are live.
 */
#include "platform/ui/ui_batcher.h"

#include <algorithm>

#include "platform/render/font.h"

UiBatcher::Batch& UiBatcher::batchFor(const std::shared_ptr<Texture>& texture) {
    // Only the latest batch can be extended, as going back to an earlier one would break the
    // sorted order. It may span layers when one ends and the next begins with the same texture.
    if (used_ > 0 && batches_[used_ - 1]->texture == texture) return *batches_[used_ - 1];
    if (used_ == batches_.size()) {
        batches_.push_back(std::make_unique<Batch>());
        batches_.back()->mesh.markDynamic();
    }
    Batch& batch = *batches_[used_++];
    // A new batch's null texture already equals a null request, so the material is asked as well.
    if (batch.texture != texture || !batch.material.getTexture("_MainTex")) {
        batch.texture = texture;
        batch.material.setTexture("_MainTex", texture);
    }
    batch.mesh.clearVertices();
    return batch;
}

void UiBatcher::addQuad(const UiPlacement& placement, const Rect& rect, Vec2 uvMin, Vec2 uvMax,
                        Color color, const std::shared_ptr<Texture>& texture) {
    // An invisible quad is dropped here, so it cannot push later quads to a higher layer.
    if (color.a <= 0.0f) return;
    Quad& quad = quads_.emplace_back();
    const Vec2 corners[4] = {
        rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
    const Vec2 cornerUvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    for (int i = 0; i < 4; ++i) {
        quad.corners[i] = placement.toCanvasPoint(corners[i]);
        quad.uvs[i] = cornerUvs[i];
    }
    // A turned rectangle's extremes can lie at any corner, so the bounds take in all four.
    quad.min = glm::min(glm::min(quad.corners[0], quad.corners[1]),
                        glm::min(quad.corners[2], quad.corners[3]));
    quad.max = glm::max(glm::max(quad.corners[0], quad.corners[1]),
                        glm::max(quad.corners[2], quad.corners[3]));
    quad.color = color;
    quad.texture = texture;
}

void UiBatcher::addSolidQuad(const UiPlacement& placement, const Rect& rect, Color color) {
    const std::shared_ptr<Font> font = Font::defaultFont();
    if (!font) return addQuad(placement, rect, Vec2(0.0f), Vec2(1.0f), color, nullptr);
    // Both uv corners are the same point, so the whole quad samples one spot of the atlas.
    addQuad(placement, rect, font->solidUv(), font->solidUv(), color, font->atlas());
}

// A quad lies on the highest layer of the earlier quads it overlaps, one higher where that quad
// has another texture: overlapping quads keep their order, the rest gather by texture. Each quad's
// run in its layer is the first quad there with its texture.
void UiBatcher::assignLayers() {
    // Take icon, caption over it, second icon, caption over that, with icons sharing one texture
    // and captions another. Layers come out 0, 1, 0, 1 and runs 0, 1, 0, 1, so the order is 0, 2,
    // 1, 3: two draws instead of four.
    for (size_t i = 0; i < quads_.size(); ++i) {
        Quad& quad = quads_[i];
        quad.layer = 0;
        for (size_t j = 0; j < i; ++j) {
            const Quad& below = quads_[j];
            // Quads that only touch (within rounding) do not overlap.
            constexpr float kTouch = 0.5f;
            // Spans 0 to 10 and 10 to 20 do not overlap, since 10.5 is not below 10; 0 to 10 and 9
            // to 19 do, by 9.5.
            const bool overlaps =
                quad.min.x + kTouch < below.max.x && below.min.x + kTouch < quad.max.x &&
                quad.min.y + kTouch < below.max.y && below.min.y + kTouch < quad.max.y;
            if (overlaps)
                quad.layer =
                    std::max(quad.layer, below.layer + (below.texture == quad.texture ? 0 : 1));
        }
    }
    for (size_t i = 0; i < quads_.size(); ++i) {
        Quad& quad = quads_[i];
        quad.run = i;
        for (size_t j = 0; j < i; ++j)
            if (quads_[j].layer == quad.layer && quads_[j].texture == quad.texture) {
                quad.run = j;
                break;
            }
    }
}

void UiBatcher::draw(RenderBackend& backend) {
    // The same quads as last time: the batches' meshes already hold them, so nothing is
    // uploaded and a still screen's frame is the one shown.
    if (!sameAsDrawn()) rebuild();
    for (size_t i = 0; i < used_; ++i)
        backend.draw({&batches_[i]->mesh, &batches_[i]->material, Mat4(1.0f), {}});
}

// Layer and run are left out: they are still unassigned in the new quads but filled in the drawn
// ones. Lists of different length compare unequal.
bool UiBatcher::sameAsDrawn() const {
    return std::equal(
        quads_.begin(), quads_.end(), drawn_.begin(), drawn_.end(),
        [](const Quad& a, const Quad& b) {
            return std::equal(std::begin(a.corners), std::end(a.corners), std::begin(b.corners)) &&
                   std::equal(std::begin(a.uvs), std::end(a.uvs), std::begin(b.uvs)) &&
                   a.color == b.color && a.texture == b.texture;
        });
}

void UiBatcher::rebuild() {
    assignLayers();
    order_.resize(quads_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Stability keeps quads of one run in the order they were added.
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
        const Quad& qa = quads_[a];
        const Quad& qb = quads_[b];
        return qa.layer != qb.layer ? qa.layer < qb.layer : qa.run < qb.run;
    });
    used_ = 0;
    for (const size_t index : order_) {
        const Quad& quad = quads_[index];
        Mesh& mesh = batchFor(quad.texture).mesh;
        auto& positions = mesh.verticesForWriting();
        auto& uvs = mesh.uvsForWriting();
        auto& colors = mesh.colorsForWriting();
        for (int i = 0; i < 4; ++i) {
            positions.emplace_back(quad.corners[i], 0.0f);
            uvs.push_back(quad.uvs[i]);
            colors.push_back(quad.color);
        }
    }
    for (size_t i = 0; i < used_; ++i) {
        Mesh& mesh = batches_[i]->mesh;
        // Each quad wrote four vertices in a row, so 12 vertices give 3 quads.
        mesh.setQuadIndices(mesh.vertices().size() / 4);
    }
    // The copy also holds the textures, so a new texture cannot take a drawn one's address and
    // pass for it.
    drawn_ = quads_;
}
