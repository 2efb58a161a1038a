// The draw path binds only what changed: what it skips must never hide a change from the picture.
#include <gtest/gtest.h>

#include <functional>

#include "offscreen_fixture.h"
#include "platform/render/shader.h"

namespace {

using DrawState = OffscreenTest;

// Compares exactly and counts the differences, so a bad picture gives one failure instead of one
// per pixel. The loops run over the size of the first picture, so the second must be at least as
// large.
void expectSamePicture(const Texture& a, const Texture& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.pixel(x, y) == b.pixel(x, y))) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST_F(DrawState, SteadyFramesGiveTheSamePictureWithFewerBinds) {
    auto texture = std::make_shared<Texture>(1, 1);
    texture->setPixel(0, 0, Color(1, 1, 0, 0.5f));
    auto box = MeshBuilder::box({1, 1, 1});
    for (int i = 0; i < 4; ++i) {
        // A material each, so twelve draws; the first frame binds from cold, the second skips.
        addRenderer(box, "Unlit", Color(1, 0, 0), {-3.0f + 2.0f * i, 3, 0});
        addRenderer(box, "Lit", Color(0, 1, 0), {-3.0f + 2.0f * i, 0, 0});
        auto& glass =
            addRenderer(box, "Unlit/Transparent", Color::white(), {-3.0f + 2.0f * i, -3, 1});
        glass.material().setTexture("_MainTex", texture);
        glass.material().renderQueue = 3000;
    }
    const auto first = frame();
    // Nothing changes between the two frames, so a difference can only come from state that the
    // second one wrongly took as already bound.
    const auto second = frame();
    expectSamePicture(*first, *second);
    // The statistics are those of the second frame. For twelve draws the limit is 24, two changes
    // a draw.
    EXPECT_LT(renderer->lastFrameStats().stateChanges, renderer->drawCallsLastFrame() * 2)
        << "a run of one material binds its program and textures once";
}

TEST_F(DrawState, ChangesAfterAFrameReachTheNextPicture) {
    auto texture = std::make_shared<Texture>(1, 1);
    texture->setPixel(0, 0, Color(1, 1, 1));
    auto& left = addRenderer(MeshBuilder::quad({3, 3}), "Unlit", Color(1, 0, 0), {-2.5f, 0, 0});
    auto& right = addRenderer(MeshBuilder::quad({3, 3}), "Unlit", Color::white(), {2.5f, 0, 0});
    right.material().setTexture("_MainTex", texture);
    // Starts from a copy of Unlit, so only the name and the fragment stage differ. The fragment
    // colour is constant, so the material's colour cannot hide which shader drew.
    ShaderSource fixed = *Shaders::find("Unlit");
    fixed.name = "Test/Fixed";
    fixed.fragment = "out vec4 fragColor; void main() { fragColor = vec4(0, 0, 0.5, 1); }";
    Shaders::add(fixed);
    // Draws once before any change, so that the cases below meet state that is already bound and
    // uploaded.
    frame();

    struct Case {
        const char* change;
        std::function<void()> apply;
        std::pair<int, int> at;
        Color expected;
    };
    // The order matters, as changes add up: the last case replaces the shader that the case before
    // it put on the left quad. The pixels are the centres of the quads, at x = -2.5 and 2.5.
    const Case cases[] = {
        {"material colour",
         [&] { left.sharedMaterial()->setColor(Color(0, 1, 0)); },
         {16, 32},
         Color(0, 1, 0)},
        {"texture pixels",
         [&] { texture->setPixel(0, 0, Color(1, 0, 1)); },
         {48, 32},
         Color(1, 0, 1)},
        {"shader name",
         [&] { left.sharedMaterial()->shaderName = "Test/Fixed"; },
         {16, 32},
         Color(0, 0, 0.5f)},
        {"replaced shader",
         [&] {
             fixed.fragment = "out vec4 fragColor; void main() { fragColor = vec4(1, 1, 0, 1); }";
             // Adds new source under a name already in use. The material is unchanged, so the
             // renderer has to notice the replacement itself.
             Shaders::add(fixed);
         },
         {16, 32},
         Color(1, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        expectColorNear(frame()->pixel(c.at.first, c.at.second), c.expected);
    }
}

TEST_F(DrawState, DynamicMeshUploadsNewIndicesAndVertices) {
    auto mesh = MeshBuilder::quad({4, 4});
    mesh->markDynamic();
    addRenderer(mesh, "Unlit", Color(1, 0, 0));
    // Counts the pixels the quad covers; each comparison adds 0 or 1.
    auto redPixels = [](const Texture& picture) {
        int count = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) count += picture.pixel(x, y).r > 0.5f;
        return count;
    };
    const int whole = redPixels(*frame());
    mesh->indicesForWriting().resize(3);  // one triangle of the two
    const int half = redPixels(*frame());
    // Half the area, with a tenth of the whole as slack on either side for pixels along the
    // diagonal. For a whole of 600 the count must lie between 240 and 360.
    EXPECT_GT(half, whole * 2 / 5);
    EXPECT_LT(half, whole * 3 / 5);

    // The quad spans x from -2 to 2, so this moves it to 8 to 12. The indices stay as they are, so
    // the vertices must be uploaded on their own account.
    for (Vec3& v : mesh->verticesForWriting()) v += Vec3(10, 0, 0);  // out of view
    EXPECT_EQ(redPixels(*frame()), 0);
}

}  // namespace
