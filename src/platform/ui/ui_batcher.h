#pragma once
// UiBatcher: gathers a canvas's quads in drawing order and draws them, one draw for each run of
// quads that share a texture. Its meshes and materials are kept from frame to frame, so a steady
// UI allocates nothing per frame.
#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_backend.h"
#include "platform/ui/rect_transform.h"

class UiBatcher {
public:
    void begin() { used_ = 0; }
    // A quad of `rect` in the placement's space; a null texture draws plain colour.
    void addQuad(const UiPlacement& placement, const Rect& rect, Vec2 uvMin, Vec2 uvMax,
                 Color color, const std::shared_ptr<Texture>& texture);
    // Plain colour, drawn from the default font's solid white so it batches with text.
    void addSolidQuad(const UiPlacement& placement, const Rect& rect, Color color);
    // Draws the batches with the view already set.
    void draw(RenderBackend& backend);
    int batchCount() const { return static_cast<int>(used_); }

private:
    struct Batch {
        std::shared_ptr<Texture> texture;
        Mesh mesh{"UI batch"};
        Material material{"UI", "UI batch"};
    };
    Batch& batchFor(const std::shared_ptr<Texture>& texture);

    std::vector<std::unique_ptr<Batch>> batches_;
    size_t used_ = 0;
};
