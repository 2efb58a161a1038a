// The canvas drawn off-screen: scaled to the screen, group alpha, images and text in their rects.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/texture.h"
#include "platform/render/vignette.h"
#include "platform/started_platform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// A 108 x 234 screen: the reference canvas at a tenth of its size, no camera (black behind).
class CanvasDrawing : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use the
    // renderer without a check.
    void SetUp() override { ASSERT_NE(renderer, nullptr) << error; }

    // Both anchors sit on the parent's lower left corner, so `center` is measured from there and
    // not from the canvas when boxes are nested. It is the box's centre as long as the pivot keeps
    // its centred default.
    Node& box(const std::string& name, Vec2 center, Vec2 size, Node& parent) {
        Node& node = parent.createChild(name);
        auto& rt = node.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = center;
        rt.sizeDelta = size;
        return node;
    }

    // Each call runs one frame first, so changes made just before it are visible, and the draw
    // call count read after it belongs to that frame. The point {540, 1170} becomes pixel (54,
    // 117).
    Color pixelAtCanvas(Vec2 canvasPoint) {
        engine.step();
        const auto screen = Graphics::readScreen();
        return screen->pixel(static_cast<int>(canvasPoint.x * 0.1f),
                             static_cast<int>(canvasPoint.y * 0.1f));
    }

    // Declaration order matters: startPlatform below takes both the error string and the engine,
    // so they have to be constructed before `renderer`.
    std::string error;
    Engine engine;
    RenderService* renderer = startPlatform(engine, RenderMode::Offscreen, 108, 234, error);
    Canvas& canvas = engine.activeScene().createNode("Canvas").addComponent<Canvas>();
};

// Alpha is not compared. The tolerance of 0.02 is about five steps of an 8-bit channel, which
// leaves room for rounding.
void expectNear(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.02f);
    EXPECT_NEAR(actual.g, expected.g, 0.02f);
    EXPECT_NEAR(actual.b, expected.b, 0.02f);
}

TEST_F(CanvasDrawing, ImageFillsItsRectScaledToTheScreen) {
    box("Red", {540, 1170}, {400, 400}, canvas.node()).addComponent<Image>().color = Color(1, 0, 0);
    expectNear(pixelAtCanvas({540, 1170}), Color(1, 0, 0));
    // The red square spans x 340 to 740, so x 790 shows the black behind it.
    expectNear(pixelAtCanvas({540 + 250, 1170}), Color(0, 0, 0));
}

TEST_F(CanvasDrawing, VignetteDarkensThePictureUnderTheUiNotTheUi) {
    Node& camera = engine.activeScene().createNode("Camera");
    // A white background makes the darkening measurable; on black it would not show.
    camera.addComponent<Camera>().clearColor = Color::white();
    engine.activeScene().createNode("Post").addComponent<Vignette>().intensity = 1.0f;
    box("Corner", {60, 60}, {120, 120}, canvas.node()).addComponent<Image>().color = Color(1, 0, 0);
    // The square covers the corner from 0 to 120, where the vignette is strong, and must still be
    // full red.
    expectNear(pixelAtCanvas({30, 30}), Color(1, 0, 0));
    // Maps to pixel (105, 231) of 108 x 234, where no UI covers the picture.
    EXPECT_LT(pixelAtCanvas({1050, 2310}).r, 0.2f) << "the picture's other corner is dark";
}

TEST_F(CanvasDrawing, CanvasGroupAlphaMultipliesThroughNesting) {
    Node& outer = box("Outer", {540, 1170}, {800, 800}, canvas.node());
    outer.addComponent<CanvasGroup>().alpha = 0.5f;
    // {400, 400} is the middle of the 800-unit parent, so both boxes cover the same square around
    // {540, 1170}.
    Node& inner = box("Inner", {400, 400}, {800, 800}, outer);
    inner.addComponent<CanvasGroup>().alpha = 0.5f;
    inner.addComponent<Image>().color = Color(1, 1, 1);
    // White at 0.5 * 0.5 = 0.25 alpha over black gives 0.25 in each channel.
    expectNear(pixelAtCanvas({540, 1170}), Color(0.25f, 0.25f, 0.25f));

    // The inner group keeps its own 0.5, so only the outer factor can make the image vanish.
    outer.getComponent<CanvasGroup>()->alpha = 0.0f;
    expectNear(pixelAtCanvas({540, 1170}), Color(0, 0, 0));
}

TEST_F(CanvasDrawing, SpriteImageShowsItsTextureTintedByItsColour) {
    auto texture = std::make_shared<Texture>(2, 1);
    texture->setPixel(0, 0, Color(0, 1, 0));
    texture->setPixel(1, 0, Color(0, 0, 1));
    // The rect spans x 140 to 940, so each of the two texels covers 400 units, and the samples at
    // 340 and 740 fall on their centres.
    texture->filter = TextureFilter::Point;
    auto& image = box("Sprite", {540, 1170}, {800, 400}, canvas.node()).addComponent<Image>();
    image.sprite = Sprite::whole(texture);
    image.color = Color(1, 1, 1, 1);
    expectNear(pixelAtCanvas({340, 1170}), Color(0, 1, 0));
    expectNear(pixelAtCanvas({740, 1170}), Color(0, 0, 1));
}

TEST_F(CanvasDrawing, LaterSiblingsDrawOnTop) {
    box("Under", {540, 1170}, {600, 600}, canvas.node()).addComponent<Image>().color =
        Color(1, 0, 0);
    box("Over", {540, 1170}, {300, 300}, canvas.node()).addComponent<Image>().color =
        Color(0, 1, 0);
    expectNear(pixelAtCanvas({540, 1170}), Color(0, 1, 0));
    // x 760 lies inside the red square (240 to 840) but beyond the green one (390 to 690).
    expectNear(pixelAtCanvas({540 + 220, 1170}), Color(1, 0, 0));
}

TEST_F(CanvasDrawing, TextDrawsInsideItsRectOnly) {
    Node& label = box("Label", {540, 1170}, {600, 400}, canvas.node());
    auto& text = label.addComponent<Text>();
    text.text = "Wrapped words of a label that is longer than its box";
    text.style.fontSize = 80;
    text.color = Color(1, 1, 1);
    engine.step();
    const auto screen = Graphics::readScreen();
    int inside = 0, outside = 0;
    for (int y = 0; y < screen->height(); ++y) {
        for (int x = 0; x < screen->width(); ++x) {
            // Skips the background and the faintest edges of the letters.
            if (screen->pixel(x, y).r < 0.3f) continue;
            // The label spans x 240 to 840 and y 970 to 1370 on the canvas, a tenth of that in
            // pixels; one pixel is allowed on each side for edges.
            const bool in = x >= 24 - 1 && x <= 84 + 1 && y >= 97 - 1 && y <= 137 + 1;
            (in ? inside : outside) += 1;
        }
    }
    // Without this the test would pass when no text is drawn at all.
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
}

// Apart, quads of one picture draw as one run whatever lies between them in the hierarchy; one
// over another of a different picture keeps its place on top.
TEST_F(CanvasDrawing, QuadsApartShareARunAndOverlappingOnesKeepTheirOrder) {
    auto picture = [](Color color) {
        auto texture = std::make_shared<Texture>(1, 1);
        texture->setPixel(0, 0, color);
        return Sprite::whole(texture);
    };
    const auto red = picture(Color(1, 0, 0));
    const auto green = picture(Color(0, 1, 0));
    auto image = [&](const char* name, Vec2 centre, const std::shared_ptr<Sprite>& sprite) {
        box(name, centre, {200, 200}, canvas.node()).addComponent<Image>().sprite = sprite;
    };
    // The centres are at x 150, 400, 650 and 900, so squares 200 wide leave gaps of 50, and the
    // two rows do not touch. Red and green alternate in the hierarchy, yet can be grouped by
    // picture.
    for (int k = 0; k < 4; ++k) {
        const float x = 150.0f + 250.0f * static_cast<float>(k);
        image("Red", {x, 400}, red);
        image("Green", {x, 900}, green);
    }
    // Overlaps a red square but can still join the green run, because that run is drawn after all
    // the reds.
    image("Green over red", {150, 400}, green);
    expectNear(pixelAtCanvas({150, 400}), Color(0, 1, 0));
    expectNear(pixelAtCanvas({400, 400}), Color(1, 0, 0));
    EXPECT_EQ(renderer->drawCallsLastFrame(), 2) << "the row of red, then every green";
    // This red must cover a green from the second run, so it cannot move back into the first red
    // run and needs a third one.
    image("Red over green", {150, 400}, red);
    expectNear(pixelAtCanvas({150, 400}), Color(1, 0, 0));
    EXPECT_EQ(renderer->drawCallsLastFrame(), 3);
}

}  // namespace
