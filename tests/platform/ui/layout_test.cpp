// RectTransform placement and text layout, without drawing.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/assets_font.h"
#include "platform/render/text_layout.h"
#include "platform/ui/rect_transform.h"

namespace {

struct Placement {
    const char* name;
    // The size is the anchors' span of the parent plus sizeDelta, and anchoredPosition moves the
    // pivot from its anchor point. TopLeftCorner: the anchor is at (0, 200), the offset puts the
    // top left pivot at (10, 190), and 100 by 50 extends right and down to give (10, 140) to (110,
    // 190). StretchedWithInset: the span of 400 less 20 is 380 wide, from 10 to 390.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // In the parent's coordinates, with y growing upwards, so min is the lower left corner.
    Rect expected;
};

class RectPlacement : public testing::TestWithParam<Placement> {};

TEST_P(RectPlacement, InAParentOf400By200) {
    Engine engine;
    Node& node = engine.activeScene().createNode("n");
    auto& rt = node.addComponent<RectTransform>();
    const Placement& p = GetParam();
    rt.anchorMin = p.anchorMin;
    rt.anchorMax = p.anchorMax;
    rt.pivot = p.pivot;
    rt.sizeDelta = p.sizeDelta;
    rt.anchoredPosition = p.anchoredPosition;
    // The parent is handed over as a rectangle with an identity matrix, so the node needs no
    // canvas or parent node here.
    const UiPlacement placed = RectTransform::place(node, {{{0, 0}, {400, 200}}, Mat4(1.0f)});
    EXPECT_EQ(placed.rect.min, p.expected.min);
    EXPECT_EQ(placed.rect.max, p.expected.max);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectPlacement,
    testing::Values(
        Placement{"Centred",
                  {.5f, .5f},
                  {.5f, .5f},
                  {.5f, .5f},
                  {100, 50},
                  {0, 0},
                  {{150, 75}, {250, 125}}},
        Placement{
            "TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -10}, {{10, 140}, {110, 190}}},
        Placement{"StretchedWithInset",
                  {0, 0},
                  {1, 1},
                  {.5f, .5f},
                  {-20, -20},
                  {0, 0},
                  {{10, 10}, {390, 190}}},
        Placement{"BottomBar", {0, 0}, {1, 0}, {.5f, 0}, {0, 40}, {0, 5}, {{0, 5}, {400, 45}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectPlacement, NodeScaleAndOffsetApplyAroundThePivot) {
    Engine engine;
    Node& node = engine.activeScene().createNode("n");
    auto& rt = node.addComponent<RectTransform>();
    // Anchors and pivot keep their defaults, which centre the node.
    rt.sizeDelta = {100, 50};
    node.setLocalScale({2, 2, 1});
    node.setLocalPosition({0, 30, 0});
    const UiPlacement placed = RectTransform::place(node, {{{0, 0}, {400, 200}}, Mat4(1.0f)});
    // Unscaled, the rectangle is (150, 75) to (250, 125) with its pivot at (200, 100). Doubling
    // around the pivot gives (100, 50) to (300, 150), and the node's offset of 30 lifts that to
    // (100, 80) and (300, 180).
    EXPECT_EQ(placed.toCanvasPoint(placed.rect.min), Vec2(100, 80));
    EXPECT_EQ(placed.toCanvasPoint(placed.rect.max), Vec2(300, 180));
    // Inside the scaled and moved rectangle but outside the plain one, so contains must apply the
    // same transform. The point below is 10 past the right edge.
    EXPECT_TRUE(placed.contains({290, 170}));
    EXPECT_FALSE(placed.contains({310, 100}));
}

class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        // Has to come before the default font is asked for, so that the tests measure with this
        // font.
        useTheAssetsFont();
        font = Font::defaultFont();
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // font without a check.
        ASSERT_TRUE(font) << "the Assets' font does not load";
    }
    std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, WrapsBetweenWordsToStayInsideTheBox) {
    TextStyle style;
    style.fontSize = 40;
    const Rect box{{0, 0}, {300, 400}};
    const TextLayout layout =
        layoutText(*font, "one two three four five six seven eight", style, box);
    // Makes sure the text did wrap, so the checks below cover more than one line.
    EXPECT_GT(layout.lineCount, 1);
    for (const GlyphQuad& quad : layout.quads) {
        // Glyph quads may stick out sideways by up to 2 units; vertically no overhang is allowed.
        EXPECT_GE(quad.rect.min.x, box.min.x - 2);
        EXPECT_LE(quad.rect.max.x, box.max.x + 2);
        EXPECT_GE(quad.rect.min.y, box.min.y);
        EXPECT_LE(quad.rect.max.y, box.max.y);
    }
}

TEST_F(TextLayoutTest, WordWiderThanTheBoxBreaksBetweenLetters) {
    TextStyle style;
    style.fontSize = 40;
    const Rect box{{0, 0}, {100, 400}};
    const TextLayout layout = layoutText(*font, "Incomprehensibilities", style, box);
    // The word has no spaces, so three or more lines can only come from breaks inside it.
    EXPECT_GT(layout.lineCount, 2);
    for (const GlyphQuad& quad : layout.quads) EXPECT_LE(quad.rect.max.x, box.max.x + 2);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLine) {
    const Rect box{{0, 0}, {1000, 100}};
    TextStyle style;
    style.fontSize = 40;
    struct Case {
        TextAlignment alignment;
        float
            expectedLeft;  // of the line's box, for a line of width w: 0, (1000 - w) / 2, 1000 - w
    };
    // Measured and not written as a number, so the expected positions follow the font's own
    // metrics. A width of 100 would give 0, 450 and 900.
    const float width = layoutText(*font, "Hello", style, box).bounds.width();
    for (const Case c :
         {Case{TextAlignment::Left, 0.0f}, Case{TextAlignment::Center, (1000 - width) / 2},
          Case{TextAlignment::Right, 1000 - width}}) {
        style.alignment = c.alignment;
        const TextLayout layout = layoutText(*font, "Hello", style, box);
        EXPECT_NEAR(layout.bounds.min.x, c.expectedLeft, 0.01f);
        // A glyph's quad need not start exactly at the line's edge, hence the wider tolerance than
        // for the line's box.
        EXPECT_NEAR(layout.quads.front().rect.min.x, c.expectedLeft, 5.0f);
    }
}

TEST_F(TextLayoutTest, VerticalAlignmentAndLineBreaks) {
    const Rect box{{0, 0}, {1000, 600}};
    TextStyle style;
    style.fontSize = 50;
    style.verticalAlignment = VerticalAlignment::Top;
    const TextLayout top = layoutText(*font, "a\nb\nc", style, box);
    EXPECT_EQ(top.lineCount, 3);
    // y grows upwards, so text aligned to the top touches the box's max y of 600, and text aligned
    // to the bottom touches 0.
    EXPECT_FLOAT_EQ(top.bounds.max.y, 600);
    style.verticalAlignment = VerticalAlignment::Middle;
    const TextLayout middle = layoutText(*font, "a\nb\nc", style, box);
    EXPECT_NEAR(middle.bounds.center().y, 300, 0.01f);
    style.verticalAlignment = VerticalAlignment::Bottom;
    EXPECT_FLOAT_EQ(layoutText(*font, "a\nb\nc", style, box).bounds.min.y, 0);
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    // C3 carries the bits 3 and A9 the bits 29 hex: 3 * 64 + 41 = 233, which is E9 hex.
    EXPECT_EQ(decodeUtf8("a\xC3\xA9z"), std::u32string(U"a\u00E9z"));
    EXPECT_EQ(decodeUtf8("\xE2\x82\xAC"), std::u32string(U"\u20AC"));
    // FF can never begin a sequence, so it alone is replaced and the q after it survives.
    EXPECT_EQ(decodeUtf8("\xFFq"), std::u32string(U"\uFFFDq"));
    // A lead byte at the end of the text lacks its second byte and becomes one replacement
    // character.
    EXPECT_EQ(decodeUtf8("\xC3"), std::u32string(U"\uFFFD"));
}

}  // namespace
