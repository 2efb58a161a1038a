/*
 * Turns UTF-8 text into positioned glyph quads. layoutText() lays the text out at the style's size
 * and, if shrinking is allowed and needed, searches for a smaller size by laying it out again.
 * Each attempt decodes the text, has a LineBreaker split it into measured lines, and then places
 * those lines in the box. Wrapping is redone at each size, since a smaller font may put more words
 * on a line.
 */
#include "platform/render/text_layout.h"

#include <algorithm>

namespace {

struct Line {
    std::u32string text;
    float width = 0.0f;
};

class LineBreaker {
public:
    LineBreaker(const Font& font, float size, float maxWidth)
        : font_(font), size_(size), maxWidth_(maxWidth) {}

    // The final paragraph is added even when it is empty, so there is at least one line, and a
    // trailing '\n' yields a blank one. The lines are moved out, so a breaker serves for a single
    // text.
    std::vector<Line> split(const std::u32string& text) {
        std::u32string paragraph;
        for (char32_t c : text) {
            if (c == U'\n') {
                addParagraph(paragraph);
                paragraph.clear();
            } else {
                paragraph.push_back(c);
            }
        }
        addParagraph(paragraph);
        return std::move(lines_);
    }

    // Kerning is added only between neighbours, the same sum that layoutAtSize() walks when it
    // places glyphs; the two must agree, or centred and right-aligned lines would drift.
    float width(const std::u32string& text) const {
        float w = 0.0f;
        for (size_t i = 0; i < text.size(); ++i) {
            w += font_.glyph(text[i]).advance * size_;
            if (i + 1 < text.size()) w += font_.kerning(text[i], text[i + 1]) * size_;
        }
        return w;
    }

private:
    bool fits(const std::u32string& text) const {
        // A width of zero or less turns wrapping off. The small slack keeps rounding from breaking
        // a line that fills the box exactly.
        return maxWidth_ <= 0.0f || width(text) <= maxWidth_ + 1e-3f;
    }

    void addParagraph(const std::u32string& paragraph) {
        std::u32string line;
        size_t start = 0;
        // The `<=` lets an empty paragraph through once, with an empty word; the step past the
        // last word ends the loop.
        while (start <= paragraph.size()) {
            size_t end = paragraph.find(U' ', start);
            if (end == std::u32string::npos) end = paragraph.size();
            const std::u32string word = paragraph.substr(start, end - start);
            const std::u32string joined = line.empty() ? word : line + U' ' + word;
            if (fits(joined)) {
                line = joined;
            } else {
                if (!line.empty()) push(line);
                // The tail of a broken word stays open as the current line, so the next word can
                // still join it.
                line = breakLongWord(word);
            }
            start = end + 1;
        }
        push(line);
    }

    // Emits the leading parts of a word too wide for a line; returns the rest.
    std::u32string breakLongWord(std::u32string word) {
        while (!fits(word) && word.size() > 1) {
            // Starts at one letter, which is taken even if it is too wide; otherwise a very narrow
            // box would never use up the word.
            size_t n = 1;
            while (n < word.size() && fits(word.substr(0, n + 1))) ++n;
            push(word.substr(0, n));
            word.erase(0, n);
        }
        return word;
    }

    void push(const std::u32string& text) { lines_.push_back({text, width(text)}); }

    const Font& font_;
    float size_;
    float maxWidth_;
    std::vector<Line> lines_;
};

}  // namespace

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        // A stray continuation byte, or a sequence cut off by the end of the text, costs one byte
        // and gives one replacement character.
        if (length == 0 || i + static_cast<size_t>(length) > utf8.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The shift masks off the length bits of the lead byte. For C3 A9 the length is 2, the
        // mask 0x1F leaves 3, and adding the six bits 0x29 gives U+00E9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            ok = ok && (next >> 6) == 2;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(ok ? code : U'\uFFFD');
        // After a bad sequence only the lead byte is skipped, so C3 41 reads as a replacement
        // character followed by 'A', not as one lost pair.
        i += ok ? static_cast<size_t>(length) : 1;
    }
    return out;
}

namespace {
TextLayout layoutAtSize(const Font& font, std::string_view utf8, const TextStyle& style,
                        const Rect& box, float size) {
    LineBreaker breaker(font, size, style.wrap ? box.width() : 0.0f);
    const std::vector<Line> lines = breaker.split(decodeUtf8(utf8));
    const float lineStep = font.lineHeight() * size * style.lineSpacing;
    // The first line takes the font size and each further one a line step: three lines at size 10
    // with a step of 12 make 34.
    const float blockHeight =
        size + lineStep * static_cast<float>(std::max<size_t>(lines.size(), 1) - 1);

    float top = box.max.y;
    if (style.verticalAlignment == VerticalAlignment::Middle)
        top = box.center().y + blockHeight * 0.5f;
    else if (style.verticalAlignment == VerticalAlignment::Bottom)
        top = box.min.y + blockHeight;

    TextLayout layout;
    layout.lineCount = static_cast<int>(lines.size());
    float widest = 0.0f;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        widest = std::max(widest, line.width);
        float x = box.min.x;
        if (style.alignment == TextAlignment::Center)
            x = box.center().x - line.width * 0.5f;
        else if (style.alignment == TextAlignment::Right)
            x = box.max.x - line.width;
        // y points up, so lines go down by subtraction; the ascent leads from the top of the block
        // to the first baseline.
        const float baseline = top - font.ascent() * size - lineStep * static_cast<float>(l);
        for (size_t i = 0; i < line.text.size(); ++i) {
            const Font::Glyph& g = font.glyph(line.text[i]);
            // Glyphs without an area, such as a space, get no quad but still advance x below.
            if (g.max.x > g.min.x && g.max.y > g.min.y)
                layout.quads.push_back(
                    {{Vec2(x, baseline) + g.min * size, Vec2(x, baseline) + g.max * size},
                     g.uvMin,
                     g.uvMax});
            x += g.advance * size;
            if (i + 1 < line.text.size()) x += font.kerning(line.text[i], line.text[i + 1]) * size;
        }
    }
    float left = box.min.x;
    if (style.alignment == TextAlignment::Center)
        left = box.center().x - widest * 0.5f;
    else if (style.alignment == TextAlignment::Right)
        left = box.max.x - widest;
    // Spans the widest line, aligned as the lines are, and the whole block height; fitsBox()
    // judges these bounds, not the quads.
    layout.bounds = {{left, top - blockHeight}, {left + widest, top}};
    layout.fontSize = size;
    return layout;
}

bool fitsBox(const TextLayout& layout, const Rect& box) {
    constexpr float kSlack = 0.01f;
    return layout.bounds.width() <= box.width() + kSlack &&
           layout.bounds.height() <= box.height() + kSlack;
}
}  // namespace

TextLayout layoutText(const Font& font, std::string_view utf8, const TextStyle& style,
                      const Rect& box) {
    TextLayout layout = layoutAtSize(font, utf8, style, box, style.fontSize);
    // A box without a width has nothing to fit into, so text around a point keeps its size.
    if (style.minFontSize <= 0.0f || style.minFontSize >= style.fontSize || box.width() <= 0.0f ||
        fitsBox(layout, box))
        return layout;
    // The largest size that fits, to a hundredth of the range, found by halving it.
    float fits = style.minFontSize, fails = style.fontSize;
    TextLayout best = layoutAtSize(font, utf8, style, box, fits);
    // Even the smallest size overflows; it is used all the same, since nothing below minFontSize
    // is allowed.
    if (!fitsBox(best, box)) return best;
    // `best` is always the layout at `fits`, and `fails` is a size that did not fit. From 12 to 36
    // the gap of 24 must drop to 0.24, which takes seven halvings.
    while (fails - fits > (style.fontSize - style.minFontSize) * 0.01f) {
        const float middle = (fits + fails) * 0.5f;
        TextLayout tried = layoutAtSize(font, utf8, style, box, middle);
        if (fitsBox(tried, box)) {
            fits = middle;
            best = std::move(tried);
        } else {
            fails = middle;
        }
    }
    return best;
}
