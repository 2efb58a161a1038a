// Drawing meshes off-screen and reading the pixels back at known points.
#include <gtest/gtest.h>

#include "offscreen_fixture.h"
#include "platform/core/log.h"
#include "platform/render/light.h"
#include "platform/render/render_texture.h"
#include "platform/render/shader.h"

namespace {

using MeshDrawing = OffscreenTest;

// The 4-unit quad covers about pixels 19 to 45 of 64, so (32, 32) lies on it and (2, 2) well
// outside.
TEST_F(MeshDrawing, MaterialColourFillsTheMeshAndTheClearColourTheRest) {
    addRenderer(MeshBuilder::quad({4, 4}), "Unlit", Color(1, 0, 0));
    const auto pixels = frame();
    expectColorNear(pixels->pixel(32, 32), Color(1, 0, 0));
    expectColorNear(pixels->pixel(2, 2), Color(0, 0, 1));
}

TEST_F(MeshDrawing, VertexColoursMultiplyTheMaterialColour) {
    // Two triangles of their own vertices: the lower-left one green, the upper-right one white.
    auto mesh = std::make_shared<Mesh>();
    // The corners on the diagonal are listed twice, once for each triangle. Shared vertices would
    // have one colour each, and it would blend across the edge.
    mesh->setVertices({{-4, -4, 0}, {4, -4, 0}, {-4, 4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}});
    mesh->setColors({Color(0, 1, 0), Color(0, 1, 0), Color(0, 1, 0), Color::white(), Color::white(),
                     Color::white()});
    mesh->setIndices({0, 2, 1, 3, 5, 4});  // facing the camera at -z
    // The colours multiply channel by channel: green gives (0, 1, 0) and white gives (1, 1, 0.5),
    // the material's own colour.
    addRenderer(mesh, "Unlit", Color(1, 1, 0.5f));
    const auto pixels = frame();
    expectColorNear(pixels->pixel(12, 12), Color(0, 1, 0));
    expectColorNear(pixels->pixel(52, 52), Color(1, 1, 0.5f));
}

TEST_F(MeshDrawing, TextureAlphaBlendsOverWhatIsBehind) {
    auto texture = std::make_shared<Texture>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->setPixel(x, y, Color(1, 0, 0, 0.5f));
    auto& quad = addRenderer(MeshBuilder::quad({4, 4}), "Unlit/Transparent");
    quad.material().setTexture("_MainTex", texture);
    quad.material().renderQueue = 3000;
    const auto pixels = frame();
    expectColorNear(pixels->pixel(32, 32), Color(0.5f, 0, 0.5f));
}

TEST_F(MeshDrawing, NearerOpaqueMeshHidesTheFartherOne) {
    // The camera is on the -z side, so z = -1 is nearer. This quad is added first, so painting in
    // order of creation alone would leave the red one on top.
    addRenderer(MeshBuilder::quad({4, 4}), "Unlit", Color(0, 1, 0), {0, 0, -1});
    addRenderer(MeshBuilder::quad({6, 6}), "Unlit", Color(1, 0, 0), {0, 0, 0});
    const auto pixels = frame();
    expectColorNear(pixels->pixel(32, 32), Color(0, 1, 0));
    // Row 14 is about 2.7 units below the centre, beyond the nearer quad's half height of 2 but
    // within the farther one's 3.
    expectColorNear(pixels->pixel(32, 14), Color(1, 0, 0));
}

TEST_F(MeshDrawing, DirectionalLightBrightensFacesTurnedToward) {
    Node& sun = engine.activeScene().createNode("Sun");
    sun.setRotation(math::lookRotation({0, 0, 1}));  // shining straight at the quad
    auto& light = sun.addComponent<Light>();
    light.intensity = 0.5f;
    light.ambientColor = Color(0.25f, 0.25f, 0.25f);
    addRenderer(MeshBuilder::quad({4, 4}), "Lit", Color(1, 1, 1));
    // Ambient 0.25 plus intensity 0.5 at full facing gives 0.75. Turned round, the directional
    // part falls to zero instead of going negative, which leaves the ambient 0.25.
    expectColorNear(frame()->pixel(32, 32), Color(0.75f, 0.75f, 0.75f));

    sun.setRotation(math::lookRotation({0, 0, -1}));  // from behind: ambient only
    expectColorNear(frame()->pixel(32, 32), Color(0.25f, 0.25f, 0.25f));
}

TEST_F(MeshDrawing, DisabledRendererAndCulledLayerDrawNothing) {
    auto& hidden = addRenderer(MeshBuilder::quad({4, 4}), "Unlit", Color(1, 0, 0));
    hidden.setEnabled(false);
    auto& culled = addRenderer(MeshBuilder::quad({4, 4}), "Unlit", Color(0, 1, 0));
    culled.node().layer = 5;
    // Clears the bit of layer 5 and keeps all others, so this camera skips just that quad.
    camera->cullingMask = ~(1u << 5);
    expectColorNear(frame()->pixel(32, 32), Color(0, 0, 1));
    // Zero draw calls shows that both were left out before drawing, not drawn and hidden.
    EXPECT_EQ(renderer->drawCallsLastFrame(), 0);
}

TEST_F(MeshDrawing, ChangedVerticesAreUploadedAgain) {
    auto& quad = addRenderer(MeshBuilder::quad({4, 4}), "Unlit", Color(1, 0, 0));
    quad.mesh->markDynamic();
    // This frame puts the first vertices on the GPU, so the next one can pass only if the change
    // is uploaded.
    expectColorNear(frame()->pixel(32, 32), Color(1, 0, 0));
    // Shifts the quad from -2..2 to 18..22 in x, far past the view's edge at 5.
    for (Vec3& v : quad.mesh->verticesForWriting()) v.x += 20.0f;  // moved off-screen
    expectColorNear(frame()->pixel(32, 32), Color(0, 0, 1));
}

TEST_F(MeshDrawing, CameraIntoRenderTextureReadsBack) {
    RenderTexture target(16, 8);
    camera->targetTexture = &target;
    camera->clearColor = Color(0, 1, 0);
    addRenderer(MeshBuilder::quad({2, 2}), "Unlit", Color(1, 0, 0));
    // One frame fills the target, which is then read directly, since with targetTexture set the
    // camera no longer draws to the screen.
    engine.step();
    const auto pixels = Graphics::readPixels(target);
    ASSERT_EQ(pixels->width(), 16);
    ASSERT_EQ(pixels->height(), 8);
    expectColorNear(pixels->pixel(8, 4), Color(1, 0, 0));
    expectColorNear(pixels->pixel(0, 0), Color(0, 1, 0));
    // No camera draws to the screen, which stays black.
    expectColorNear(Graphics::readScreen()->pixel(32, 32), Color(0, 0, 0));
}

TEST_F(MeshDrawing, MaterialShowsWhatAnotherCameraRendered) {
    RenderTexture target(8, 8);
    Node& second = engine.activeScene().createNode("Second");
    second.setPosition({100, 0, 10});
    // Looking along -z from z = 10 and x = 100, this camera has the quad out of view, so its
    // picture is plain yellow.
    second.setRotation(math::lookRotation({0, 0, -1}));
    auto& offCamera = second.addComponent<Camera>();
    offCamera.clearColor = Color(1, 1, 0);
    offCamera.targetTexture = &target;
    offCamera.depth = -1;  // before the screen camera, so its picture is fresh
    auto& quad = addRenderer(MeshBuilder::quad({4, 4}), "Unlit");
    quad.material().setTexture("_MainTex", target.texture());
    expectColorNear(frame()->pixel(32, 32), Color(1, 1, 0));
}

TEST_F(MeshDrawing, CameraRendersOnDemand) {
    RenderTexture target(8, 8);
    camera->setEnabled(false);  // not drawn by the frame
    camera->targetTexture = &target;
    camera->clearColor = Color(1, 0, 1);
    // Draws at once, with no engine step, so the target can be read on the next line.
    camera->render();
    expectColorNear(Graphics::readPixels(target)->pixel(4, 4), Color(1, 0, 1));
}

TEST_F(MeshDrawing, BrokenShaderIsReportedByNameAndStageAndDrawsNothing) {
    ShaderSource broken = *Shaders::find("Unlit");
    broken.name = "Test/Broken";
    // An undeclared name makes the fragment stage fail to compile while the copied vertex stage
    // stays valid, so the report has to name the fragment stage.
    broken.fragment = "void main() { nonsense; }";
    Shaders::add(broken);
    // Capturing starts after the shader was added and still sees the error, because it is reported
    // when the shader is first needed for drawing.
    Log::Capture log;
    addRenderer(MeshBuilder::quad({4, 4}), "Test/Broken", Color(1, 0, 0));
    // A failed shader leaves the background showing; no substitute is drawn.
    expectColorNear(frame()->pixel(32, 32), Color(0, 0, 1));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().front().text.find("shader 'Test/Broken' (fragment)"), std::string::npos)
        << log.lines().front().text;
    frame();
    EXPECT_EQ(log.lines().size(), 1u) << "reported once, not every frame";
}

TEST_F(MeshDrawing, UnknownShaderIsReportedOnce) {
    Log::Capture log;
    addRenderer(MeshBuilder::quad({4, 4}), "No/Such", Color(1, 0, 0));
    frame();
    frame();
    // Two frames ask for the same missing shader and leave a single line. Since the whole text is
    // compared, a change of wording has to be made here too.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines().front().text, "render: unknown shader 'No/Such'");
}

}  // namespace
