/*
 * Builds a mesh of glyph quads for a text and adds it to the draw list once per material. awake()
 * supplies a transparent material when there is none. collect() rebuilds the mesh when the text,
 * size, colour, alignment or font differs from what was last built, and then makes the first
 * material show the font's atlas.
 */
#include "platform/render/text_mesh.h"

#include "platform/render/draw_list.h"

void TextMesh::awake() {
    if (sharedMaterials().empty()) {
        auto plain = std::make_shared<Material>("Unlit/Transparent", "Text");
        plain->renderQueue = 3000;
        setSharedMaterial(plain);
    }
}

void TextMesh::rebuild(const Font& used) {
    TextStyle style;
    style.fontSize = fontSize;
    style.alignment = alignment;
    style.verticalAlignment = verticalAlignment;
    // The text gets no box of its own, so just '\n' breaks lines.
    style.wrap = false;
    const TextLayout layout = layoutText(used, text, style, Rect{});
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    for (const GlyphQuad& q : layout.quads) {
        // Corners run from lower left to lower right, upper right and upper left; the uvs below
        // must keep the same order.
        vertices.insert(vertices.end(), {{q.rect.min, 0.0f},
                                         {q.rect.max.x, q.rect.min.y, 0.0f},
                                         {q.rect.max, 0.0f},
                                         {q.rect.min.x, q.rect.max.y, 0.0f}});
        uvs.insert(uvs.end(), {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}});
    }
    // Has to come before the vertices are moved away, as it reads their count.
    mesh_.setColors(std::vector<Color>(vertices.size(), color));
    mesh_.setVertices(std::move(vertices));
    mesh_.setUvs(std::move(uvs));
    mesh_.setQuadIndices(layout.quads.size());
    builtText_ = text;
    builtSize_ = fontSize;
    builtColor_ = color;
    builtAlignment_ = alignment;
    builtVertical_ = verticalAlignment;
    // Kept for comparing addresses; it does not keep the font alive.
    builtFont_ = &used;
}

void TextMesh::collect(DrawList& list) {
    const std::shared_ptr<Font> used = font ? font : Font::defaultFont();
    // Empty text adds nothing to the list and leaves the old mesh in place.
    if (!used || text.empty()) return;
    if (builtText_ != text || builtSize_ != fontSize || !(builtColor_ == color) ||
        builtAlignment_ != alignment || builtVertical_ != verticalAlignment ||
        builtFont_ != used.get())
        rebuild(*used);
    Material* shown = sharedMaterial();
    // material() swaps in a private copy, so other renderers sharing the material keep their
    // texture. From then on sharedMaterial() returns that copy, and this is skipped until the
    // atlas changes.
    if (shown && shown->getTexture("_MainTex") != used->atlas())
        material().setTexture("_MainTex", used->atlas());
    // Runs after the swap above, so the list receives the copy and not the material it replaced.
    for (const auto& m : sharedMaterials()) list.add(&mesh_, m.get(), node().localToWorld());
}
