#include "platform/ui/text.h"

#include "platform/ui/ui_batcher.h"

TextLayout Text::layout(const Rect& rect) const {
    const std::shared_ptr<Font> used = font ? font : Font::defaultFont();
    if (!used) return {};
    return layoutText(*used, text, style, rect);
}

void Text::draw(UiBatcher& batcher, const UiPlacement& placement, float alpha) {
    const std::shared_ptr<Font> used = font ? font : Font::defaultFont();
    if (!used || text.empty()) return;
    const Color drawn = drawnColor(alpha);
    for (const GlyphQuad& quad : layoutText(*used, text, style, placement.rect).quads)
        batcher.addQuad(placement, quad.rect, quad.uvMin, quad.uvMax, drawn, used->atlas());
}
