/*
 * Lays text out on demand and turns each glyph into a textured quad. The result is cached with
 * copies of its inputs, so an unchanged label costs a comparison per draw.
 */
#include "platform/ui/text.h"

#include "platform/ui/ui_batcher.h"

const TextLayout& Text::layout(const Rect& rect) const {
    const std::shared_ptr<Font> used = font ? font : Font::defaultFont();
    const bool same = laidOutFont_.lock() == used && laidOutText_ == text &&
                      laidOutStyle_ == style && laidOutRect_.min == rect.min &&
                      laidOutRect_.max == rect.max;
    // Before the first layout the empty cache could match an empty label, so the revision must
    // also be above zero.
    if (same && layoutRevision_ > 0) return layout_;
    // Without a font the layout is empty, and it is cached like any other.
    layout_ = used ? layoutText(*used, text, style, rect) : TextLayout{};
    laidOutFont_ = used;
    laidOutText_ = text;
    laidOutStyle_ = style;
    laidOutRect_ = rect;
    ++layoutRevision_;
    return layout_;
}

void Text::draw(UiBatcher& batcher, const UiPlacement& placement, float alpha) {
    const std::shared_ptr<Font> used = font ? font : Font::defaultFont();
    if (!used || text.empty()) return;
    const Color drawn = drawnColor(alpha);
    for (const GlyphQuad& quad : layout(placement.rect).quads)
        batcher.addQuad(placement, quad.rect, quad.uvMin, quad.uvMax, drawn, used->atlas());
}
