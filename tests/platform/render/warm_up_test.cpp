// Every registered shader is drawn once while a scene loads, before the scene's first frame.
#include <gtest/gtest.h>

#include "offscreen_fixture.h"
#include "platform/core/log.h"
#include "platform/render/shader.h"

namespace {

using WarmUp = OffscreenTest;

// Compiled once a run: a second load of the scene draws no shader again.
TEST_F(WarmUp, ALaterLoadDrawsOnlyShadersNotDrawnBefore) {
    engine.scenes().registerScene("Plain", [](Scene& scene) { scene.createNode("Empty"); });
    engine.scenes().loadScene("Plain");
    engine.step();
    const int warmed = renderer->shadersWarmed();
    EXPECT_EQ(warmed, static_cast<int>(Shaders::all().size()));
    EXPECT_EQ(renderer->warmUp(), 0);
    engine.scenes().loadScene("Plain");
    engine.step();
    EXPECT_EQ(renderer->shadersWarmed(), warmed);
}

TEST_F(WarmUp, LoadingASceneDrawsEachShaderItsBuilderAdded) {
    engine.scenes().registerScene("Shaded", [](Scene& scene) {
        // A renamed copy of a built-in shader, so it is known to compile.
        ShaderSource good = *Shaders::find("Unlit");
        good.name = "Test/Good";
        Shaders::add(good);
        // The vertex stage is a working one; only the undeclared name in the other stage makes
        // this shader fail.
        Shaders::add({"Test/Broken", good.vertex, "void main() { nonsense; }"});
        scene.createNode("Empty");
    });
    // Draws a frame before the capture starts, so lines logged by the first scene do not count
    // below.
    frame();
    Log::Capture log;
    engine.scenes().loadScene("Shaded");
    engine.step();  // builds the scene, which warms up

    const int shaders = static_cast<int>(Shaders::all().size());
    EXPECT_EQ(renderer->shadersWarmed(), shaders - 1) << "all but the broken one";
    // One line in all: the broken shader is reported once, and the good ones add nothing.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines().front().text.find("shader 'Test/Broken'"), std::string::npos);

    frame();
    EXPECT_EQ(log.lines().size(), 1u) << "nothing is compiled or reported in the first frame";
}

TEST_F(WarmUp, LeavesTheNextFramesPictureAsItWas) {
    addRenderer(MeshBuilder::quad({4, 4}), "Unlit", Color(1, 0, 0));
    const auto before = frame();
    renderer->warmUp();
    const auto after = frame();
    expectColorNear(after->pixel(32, 32), before->pixel(32, 32));
    // This pixel lies off the quad, so it shows that the background was left alone too.
    expectColorNear(after->pixel(2, 2), Color(0, 0, 1));
}

}  // namespace
