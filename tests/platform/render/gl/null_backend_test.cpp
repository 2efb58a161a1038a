// The null renderer takes a whole frame of work and touches no GL: it makes no window and no
// context, so no GL call could reach a driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_texture.h"
#include "platform/render/screenshot.h"
#include "platform/render/texture.h"
#include "platform/render/vignette.h"
#include "platform/started_platform.h"

namespace {

TEST(NullBackend, RendersFramesWithoutAnyGl) {
    Engine engine;
    std::string error;
    RenderService* renderer = startPlatform(engine, RenderMode::Null, 120, 260, error);
    ASSERT_NE(renderer, nullptr) << error;
    EXPECT_EQ(Graphics::mode(), RenderMode::Null);
    EXPECT_EQ(Screen::width(), 120);
    EXPECT_EQ(Screen::height(), 260);

    Scene& scene = engine.activeScene();
    scene.createNode("Camera").addComponent<Camera>();
    RenderTexture target(8, 8);
    auto& offCamera = scene.createNode("Capture").addComponent<Camera>();
    offCamera.targetTexture = &target;
    auto& box = scene.createNode("Box").addComponent<MeshRenderer>();
    box.node().setPosition({0, 0, -5});
    box.mesh = MeshBuilder::roundedBox({1, 1, 1}, 0.2f);
    box.material().setTexture("_MainTex", std::make_shared<Texture>(4, 4));
    scene.createNode("Post").addComponent<Vignette>();

    engine.stepFrames(3);
    offCamera.render();
    const auto shot = Screenshot::captureFrame(16, 8);
    EXPECT_EQ(shot->width(), 16);
    EXPECT_EQ(Graphics::readPixels(target)->width(), 8);

    // Two cameras each draw the box once; composing the frame is one more draw.
    EXPECT_EQ(renderer->drawCallsLastFrame(), 3);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    for (Uint32 id = 1; id < 64; ++id) EXPECT_EQ(SDL_GetWindowFromID(id), nullptr);
}

}  // namespace
