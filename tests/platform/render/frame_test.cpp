// The whole frame: camera order, the vignette, screenshots written as PNG.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "offscreen_fixture.h"
#include "platform/render/screenshot.h"
#include "platform/render/vignette.h"

namespace {

using Frame = OffscreenTest;

// Draws small scenes and checks what becomes of the finished picture: the order of cameras, the
// vignette laid over the screen, captures at other sizes, PNG files and the draw count. Scenes are
// built on the fixture's blue-clearing camera, and a frame has to run before the screen or the
// counters tell anything about them. Captures draw for themselves, at the size they are given.
TEST_F(Frame, CamerasDrawInIncreasingDepth) {
    Node& second = engine.activeScene().createNode("Overlay camera");
    second.setPosition({0, 0, -10});
    second.setRotation(math::lookRotation({0, 0, 1}));
    auto& overlay = second.addComponent<Camera>();
    overlay.clearFlags = Camera::ClearFlags::Depth;  // keeps the first camera's picture
    overlay.cullingMask = 1u << 3;
    overlay.depth = 1;
    camera->cullingMask = ~(1u << 3);
    auto& front = addRenderer(MeshBuilder::quad({2, 2}), "Unlit", Color(1, 0, 0));
    front.node().layer = 3;
    // Nearer than the red quad, so it would hide red if the overlay camera kept the first camera's
    // depth values.
    addRenderer(MeshBuilder::quad({8, 8}), "Unlit", Color(0, 1, 0), {0, 0, -2});  // nearer

    const auto pixels = frame();
    expectColorNear(pixels->pixel(32, 32), Color(1, 0, 0));  // the later camera wins
    // Pixel row 8 lies about 3.7 units below the centre: outside the red quad, which reaches 1,
    // but inside the green one, which reaches 4.
    expectColorNear(pixels->pixel(32, 8), Color(0, 1, 0));
}

TEST_F(Frame, VignetteDarkensTheCornersAndLeavesTheCentre) {
    // Wider than the 10-unit view, so the corners are white too and any darkening comes from the
    // vignette.
    addRenderer(MeshBuilder::quad({12, 12}), "Unlit", Color::white());
    expectColorNear(frame()->pixel(0, 0), Color::white());
    auto& vignette = engine.activeScene().createNode("Post").addComponent<Vignette>();
    vignette.intensity = 1.0f;
    vignette.smoothness = 0.5f;
    const auto pixels = frame();
    expectColorNear(pixels->pixel(32, 32), Color::white());
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}})
        EXPECT_LT(pixels->pixel(x, y).r, 0.2f) << x << "," << y;
    EXPECT_LT(pixels->pixel(0, 0).r, pixels->pixel(16, 16).r) << "darker toward the corner";

    vignette.setEnabled(false);
    expectColorNear(frame()->pixel(0, 0), Color::white());
}

TEST_F(Frame, VignetteLeavesCamerasIntoTexturesAlone) {
    engine.activeScene().createNode("Post").addComponent<Vignette>().intensity = 1.0f;
    camera->clearColor = Color::white();
    // Capturing one camera skips the vignette, while capturing the frame includes it; both see the
    // same white clear colour.
    expectColorNear(Screenshot::captureCamera(*camera, 16, 16)->pixel(0, 0), Color::white());
    EXPECT_LT(Screenshot::captureFrame(16, 16)->pixel(0, 0).r, 0.2f);
}

TEST_F(Frame, CaptureDrawsAtTheAskedSizeAndAspect) {
    // A 2 x 2 square in the middle of a 40 x 20 capture: 10 units high, so 2 pixels a unit.
    addRenderer(MeshBuilder::quad({2, 2}), "Unlit", Color(1, 0, 0));
    const auto pixels = Screenshot::captureFrame(40, 20);
    ASSERT_EQ(pixels->width(), 40);
    ASSERT_EQ(pixels->height(), 20);
    expectColorNear(pixels->pixel(20, 10), Color(1, 0, 0));
    expectColorNear(pixels->pixel(21, 10), Color(1, 0, 0));
    // Had the capture kept the square screen's aspect, 40 pixels would span 10 units and this
    // pixel would be 0.875 units from the centre, still red.
    expectColorNear(pixels->pixel(23, 10), Color(0, 0, 1));  // 1.75 units right of centre
}

TEST_F(Frame, ScreenshotIsA24BitPngOfTheFrame) {
    addRenderer(MeshBuilder::quad({4, 4}), "Unlit", Color(1, 0, 0));
    const std::string path = testing::TempDir() + "frame_screenshot.png";
    std::string error;
    ASSERT_TRUE(Screenshot::saveFrame(path, 32, 48, &error)) << error;

    std::ifstream file(path, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the header chunk's length and type (8 bytes) and
    // the width and height (8 bytes), which puts the bit depth at byte 24 and the colour type at
    // 25.
    char header[26];
    file.read(header, sizeof header);
    EXPECT_EQ(header[25], 2) << "colour type 2: RGB without alpha";
    EXPECT_EQ(header[24], 8) << "8 bits a channel";
    const auto loaded = Texture::loadPng(path, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->width(), 32);
    // The sides differ so that swapped width and height would show.
    EXPECT_EQ(loaded->height(), 48);
    expectColorNear(loaded->pixel(16, 24), Color(1, 0, 0));
    expectColorNear(loaded->pixel(1, 1), Color(0, 0, 1));
    std::filesystem::remove(path);
}

TEST_F(Frame, ScreenshotIntoAMissingFolderFailsWithTheFileNamed) {
    std::string error;
    const std::string path = testing::TempDir() + "no/such/folder/shot.png";
    EXPECT_FALSE(Screenshot::saveFrame(path, 8, 8, &error));
    // The message must hold the full path, so a maker can see which file could not be written.
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

TEST_F(Frame, DrawCallsAreCountedPerFrame) {
    for (int i = 0; i < 3; ++i)
        addRenderer(MeshBuilder::quad({1, 1}), "Unlit", Color::white(), {i * 1.5f, 0, 0});
    // The counter is for the last frame alone: the second frame below reads 4, not 3 + 4.
    frame();
    EXPECT_EQ(renderer->drawCallsLastFrame(), 3);
    engine.activeScene().createNode("Post").addComponent<Vignette>();
    frame();
    EXPECT_EQ(renderer->drawCallsLastFrame(), 3 + 1) << "and the pass that applies the vignette";
}

}  // namespace
