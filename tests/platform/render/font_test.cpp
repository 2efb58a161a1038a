// Font files that are not fonts: each is refused with the file named, without reading past it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/assets_font.h"
#include "platform/render/font.h"
#include "platform/render/text_layout.h"

namespace {

// Covers three stages of text handling: loading a font from bytes, looking up its glyphs, and
// laying out a line in a box. Bad files are written to the temporary folder one parameter at a
// time and must give a null font plus a message. The other tests call useTheAssetsFont() before
// Font::defaultFont() and stop if no font comes back, since all that follows dereferences it.
// Glyph tests compare atlas rectangles, and layout tests compare the resulting font size and
// width.
struct BadFont {
    const char* name;
    std::string bytes;
};

class FontBadFile : public testing::TestWithParam<BadFont> {};

TEST_P(FontBadFile, IsRefusedWithTheFileNamed) {
    const std::string path = testing::TempDir() + GetParam().name;
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // Font::load opens the file.
    std::ofstream(path, std::ios::binary) << GetParam().bytes;
    std::string error;
    EXPECT_EQ(Font::load(path, &error), nullptr);
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    std::filesystem::remove(path);
}

// A TrueType header that promises more tables than the file holds.
std::string truncatedDirectory() {
    // The explicit length keeps the zero bytes. Without it the string would end at the first one,
    // which here is the first byte, and be empty.
    std::string header("\x00\x01\x00\x00\x00\x20\x00\x00\x00\x00\x00\x00", 12);
    return header + "cmap";
}

INSTANTIATE_TEST_SUITE_P(Files, FontBadFile,
                         testing::Values(BadFont{"empty.ttf", ""}, BadFont{"short.ttf", "ab"},
                                         BadFont{"text.ttf", "not a font file, only words"},
                                         BadFont{"truncated.ttf", truncatedDirectory()}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores, so
                             // "empty.ttf" becomes "empty". The part before the dot has to be
                             // unique among the values.
                             return name.substr(0, name.find('.'));
                         });

TEST(Font, MissingFileIsReported) {
    std::string error;
    EXPECT_EQ(Font::load(testing::TempDir() + "no_such_font.ttf", &error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(Font, SystemFontLoadsWithItsMetrics) {
    useTheAssetsFont();
    const auto font = Font::defaultFont();
    ASSERT_TRUE(font) << "the Assets' font does not load";
    // Descent is signed, negative below the baseline, and the two metrics are scaled so that
    // together they span one unit.
    EXPECT_NEAR(font->ascent() - font->descent(), 1.0f, 1e-5f);
    EXPECT_GT(font->glyph(U'H').advance, 0.0f);
}

bool sameGlyph(const Font::Glyph& a, const Font::Glyph& b) {
    return a.uvMin == b.uvMin && a.uvMax == b.uvMax;
}

// The tutorial's hand arrows, the rating prompt's stars and the typographer's punctuation have
// glyphs of their own; what is not baked falls back to '?'.
TEST(Font, ArrowsAndPunctuationAreBakedBesideLatin) {
    useTheAssetsFont();
    const auto font = Font::defaultFont();
    ASSERT_TRUE(font) << "the Assets' font does not load";
    const Font::Glyph& unknown = font->glyph(U'?');
    for (char32_t baked : {U'\u2190', U'\u2191', U'\u2192', U'\u2193', U'\u2014', U'\u2026',
                           U'\u2605', U'\u00E9', U'~'}) {
        const Font::Glyph& glyph = font->glyph(baked);
        EXPECT_FALSE(sameGlyph(glyph, unknown)) << "U+" << std::hex << static_cast<int>(baked);
        EXPECT_GT(glyph.advance, 0.0f);
        EXPECT_GT(glyph.max.x, glyph.min.x);
    }
    // Guards against a single placeholder shape shared by the arrows, which would pass the
    // comparisons with '?' above.
    EXPECT_FALSE(sameGlyph(font->glyph(U'\u2190'), font->glyph(U'\u2192')));
    // These lie around the edges of what is baked: just past the four arrows, just past Latin-1, a
    // control code, and a code point beyond 16 bits.
    for (char32_t missing : {U'\u2194', U'\u0100', U'\u0085', U'\U0001F600'})
        EXPECT_TRUE(sameGlyph(font->glyph(missing), unknown))
            << "U+" << std::hex << static_cast<int>(missing);
}

}  // namespace

namespace {
// A text with a smallest size shrinks until it fits its box, and no further.
TEST(TextLayout, ATextTooLongForItsBoxShrinksToFitWithinItsSmallestSize) {
    useTheAssetsFont();
    const auto font = Font::defaultFont();
    ASSERT_TRUE(font) << "the Assets' font does not load";
    TextStyle style;
    style.fontSize = 80.0f;
    // Without wrapping, a smaller size is the only way to make the line narrower.
    style.wrap = false;
    style.minFontSize = 40.0f;
    const Rect box{{0.0f, 0.0f}, {300.0f, 190.0f}};
    struct Case {
        const char* text;
        bool shrinks;
        bool fits;
    };
    // The first text fits at 80, the second fits at some size between 40 and 80, and the third is
    // still wider than 300 at 40, so it stops there and overflows.
    for (const Case c : {Case{"LEVEL 1", false, true}, Case{"LEVEL 99999", true, true},
                         Case{"LEVEL 99999999999", true, false}}) {
        const TextLayout laidOut = layoutText(*font, c.text, style, box);
        EXPECT_EQ(laidOut.fontSize < style.fontSize, c.shrinks) << c.text;
        EXPECT_GE(laidOut.fontSize, style.minFontSize) << c.text;
        EXPECT_EQ(laidOut.bounds.width() <= box.width(), c.fits) << c.text;
        if (c.shrinks && c.fits) {
            // Shrinking must not overshoot: the line has to fill more than 291 of the 300 units.
            EXPECT_GT(laidOut.bounds.width(), box.width() * 0.97f) << "as large as fits";
        }
    }
    // A smallest size of 0 turns shrinking off, so the text that shrank above keeps its full 80.
    style.minFontSize = 0.0f;
    EXPECT_EQ(layoutText(*font, "LEVEL 99999", style, box).fontSize, 80.0f) << "no smallest size";
}
}  // namespace
