#pragma once
// UiBatcher: gathers a canvas's quads in drawing order and draws them, one draw for each run of
// quads that share a texture. A quad that overlaps no earlier quad of another texture may join an
// earlier run, so rows of icons and labels draw as one run each, while whatever overlaps keeps its
// order. Its meshes, materials and lists are kept from frame to frame, so a steady UI allocates
// nothing per frame.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_backend.h"
#include "platform/ui/rect_transform.h"

class UiBatcher {
public:
    void begin() { quads_.clear(); }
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
    struct Quad {
        Vec2 corners[4];
        Vec2 uvs[4];
        Color color;
        std::shared_ptr<Texture> texture;
        Vec2 min, max;   // the corners' bounds on the canvas
        int layer = 0;   // runs of a layer draw after those of the layers below
        size_t run = 0;  // the first quad of its layer with its texture
    };
    bool sameAsDrawn() const;
    void rebuild();
    void assignLayers();
    Batch& batchFor(const std::shared_ptr<Texture>& texture);

    std::vector<Quad> quads_;
    std::vector<Quad> drawn_;  // what the batches' meshes hold
    std::vector<size_t> order_;
    std::vector<std::unique_ptr<Batch>> batches_;
    size_t used_ = 0;
};
