#pragma once
// Text layout: lines of glyph quads placed in a box. Lines break at '\n' and, when the box has a
// width, between words (a word wider than the box breaks between letters). Lines are aligned left,
// centred or right, and the block top, middle or bottom. A box of zero size aligns around its
// corner point (3D text). A style with a smallest size shrinks a text that does not fit.
#include <string_view>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/rect.h"

enum class TextAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextStyle {
    float fontSize = 36.0f;  // height from descent to ascent, in the box's units
    TextAlignment alignment = TextAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    float lineSpacing = 1.0f;  // times the font's line height
    bool wrap = true;
    // Above 0: a text that does not fit its box is drawn smaller, down to this size at least.
    float minFontSize = 0.0f;

    bool operator==(const TextStyle&) const = default;
};

struct GlyphQuad {
    Rect rect;
    Vec2 uvMin{0.0f};
    Vec2 uvMax{0.0f};
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    int lineCount = 0;
    Rect bounds;            // of the lines' boxes (line height by the widest line)
    float fontSize = 0.0f;  // the size drawn: the style's, or less to fit
};

TextLayout layoutText(const Font& font, std::string_view utf8, const TextStyle& style,
                      const Rect& box);

// UTF-8 to code points; a malformed byte reads as U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);
