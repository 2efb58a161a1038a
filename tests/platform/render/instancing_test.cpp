// Renderers that share a mesh and a material drawn as one instanced draw, with each instance's own
// placement and values, and the same picture as separate draws.
#include <gtest/gtest.h>

#include "offscreen_fixture.h"
#include "platform/render/light.h"
#include "platform/render/shader.h"

namespace {

using Instancing = OffscreenTest;

constexpr int kGrid = 20;  // 20 x 20 cells of half a unit over the 10 x 10 view

// Red follows the column, green the row and blue the index modulo 7. Cell 25 is column 5, row 1,
// giving 5/19, 1/19 and 4/6. Column and row alone make all 400 colours distinct, so values handed
// to the wrong instance show up.
Color cellColor(int i) {
    return Color(static_cast<float>(i % kGrid) / (kGrid - 1),
                 static_cast<float>(i / kGrid) / (kGrid - 1), static_cast<float>(i % 7) / 6.0f);
}

// Centres run from -4.75 for column or row 0 to 4.75 for 19, so the cells fill the view from -5 to
// 5 exactly.
Vec3 cellCenter(int i) {
    return {-4.75f + 0.5f * static_cast<float>(i % kGrid),
            -4.75f + 0.5f * static_cast<float>(i / kGrid), 0.0f};
}

// The pixel at the centre of cell i of the 64 x 64 screen.
std::pair<int, int> cellPixel(int i) {
    // 64 pixels over 10 units are 6.4 a unit. Cell 0 lands on pixel (1, 1), and cell 25 at (-2.25,
    // -4.25) on (17, 4).
    const Vec3 c = cellCenter(i);
    return {static_cast<int>((c.x + 5.0f) * 6.4f), static_cast<int>((c.y + 5.0f) * 6.4f)};
}

// Adds a directional light to the off-screen scene, so that shading depends on each instance's
// normals, and a board that can be built for one instanced draw or for separate draws.
class InstancedBoard : public Instancing {
protected:
    void SetUp() override {
        // An override replaces the base set-up, so it has to be called here.
        Instancing::SetUp();
        Node& sun = engine.activeScene().createNode("Sun");
        sun.setRotation(math::lookRotation({0.4f, -0.5f, -0.8f}));
        sun.addComponent<Light>().intensity = 0.7f;
    }

    // 400 lit, turned, unevenly scaled boxes on one shared mesh; each renderer either keeps the
    // shared material with a colour override or gets its own material of that colour.
    void addBoard(bool shareMaterial) {
        auto mesh = MeshBuilder::roundedBox({0.4f, 0.4f, 0.4f}, 0.08f, 2);
        auto shared = std::make_shared<Material>("Lit");
        for (int i = 0; i < kGrid * kGrid; ++i) {
            Node& node = engine.activeScene().createNode("Cell");
            node.tag = "Cell";
            node.setPosition(cellCenter(i));
            node.setRotation(math::lookRotation({0.3f, 0.2f, 1.0f}));
            // Uneven scale makes a normal turn differently from the surface it belongs to, so a
            // shader that treated normals like positions would light the boxes wrongly.
            node.setLocalScale({1.0f, 0.7f, 1.3f});
            auto& cell = node.addComponent<MeshRenderer>();
            cell.mesh = mesh;
            cell.setSharedMaterial(shared);
            if (shareMaterial)
                cell.setColorOverride(cellColor(i));
            else
                cell.material().setColor(cellColor(i));
        }
    }
};

// Draws the board with a shared material, removes it, draws it again with a material for each
// cell, and compares the two pictures pixel by pixel. The draw counts prove that the two really
// took different paths.
TEST_F(InstancedBoard, FourHundredColoursAreOneDrawAndTheSamePictureAsSeparateDraws) {
    addBoard(true);
    const auto instanced = frame();
    EXPECT_EQ(renderer->drawCallsLastFrame(), 1);
    EXPECT_EQ(renderer->lastFrameStats().instancedDraws, 1);
    const auto boxTriangles = static_cast<int64_t>(
        MeshBuilder::roundedBox({0.4f, 0.4f, 0.4f}, 0.08f, 2)->indices().size() / 3);
    // One instanced draw still counts the triangles of all its instances.
    EXPECT_EQ(renderer->lastFrameStats().triangles, kGrid * kGrid * boxTriangles);

    for (Node* cell : engine.activeScene().findNodesWithTag("Cell")) cell->destroy();
    engine.step();  // destroys wait for the end of the frame
    addBoard(false);
    const auto separate = frame();
    EXPECT_EQ(renderer->drawCallsLastFrame(), kGrid * kGrid);
    EXPECT_EQ(renderer->lastFrameStats().instancedDraws, 0);

    int differing = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Color a = instanced->pixel(x, y), b = separate->pixel(x, y);
            const float most =
                std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            // Allows two steps of an 8-bit channel for rounding; three steps count as a
            // difference.
            if (most > 2.5f / 255.0f) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(Instancing, EachInstanceGetsItsOwnColour) {
    // A checkerboard of red and green cells, every cell of one mesh and one material.
    auto mesh = MeshBuilder::quad({0.5f, 0.5f});
    auto shared = std::make_shared<Material>("Unlit");
    for (int i = 0; i < kGrid * kGrid; ++i) {
        Node& node = engine.activeScene().createNode("Cell");
        node.setPosition(cellCenter(i));
        auto& cell = node.addComponent<MeshRenderer>();
        cell.mesh = mesh;
        cell.setSharedMaterial(shared);
        // Column plus row, odd or even: cell 0 is green, cells 1 and 20 are red, cell 21 is green.
        // Direct neighbours always differ, so a shift by one instance is caught.
        cell.setColorOverride((i % kGrid + i / kGrid) % 2 ? Color(1, 0, 0) : Color(0, 1, 0));
    }
    const auto pixels = frame();
    EXPECT_EQ(renderer->drawCallsLastFrame(), 1);
    for (int i = 0; i < kGrid * kGrid; ++i) {
        // A cell is only 3.2 pixels wide, so its colour is read at the centre, away from the
        // edges.
        const auto [x, y] = cellPixel(i);
        SCOPED_TRACE(i);
        expectColorNear(pixels->pixel(x, y),
                        (i % kGrid + i / kGrid) % 2 ? Color(1, 0, 0) : Color(0, 1, 0));
    }
    EXPECT_EQ(shared->color(), Color::white()) << "the shared material is left alone";
}

TEST_F(Instancing, InstanceFloatsComeFromTheOverrideOrTheMaterial) {
    // A shader that shows its one instance float as grey.
    ShaderSource grey = *Shaders::find("Unlit");
    grey.name = "Test/InstanceGrey";
    // i_params and instanceClipPosition() are not declared in this text; the instanced shader path
    // supplies them.
    grey.vertex = R"(
out float v_grey;
void main() {
    v_grey = i_params.x;
    gl_Position = instanceClipPosition();
})";
    grey.fragment = R"(
in float v_grey;
out vec4 fragColor;
void main() { fragColor = vec4(vec3(v_grey), 1.0); })";
    // The first name listed arrives in i_params.x, which the vertex stage reads.
    grey.instanceFloats = {"_Grey"};
    Shaders::add(grey);

    auto mesh = MeshBuilder::quad({2, 2});
    auto shared = std::make_shared<Material>("Test/InstanceGrey");
    shared->setFloat("_Grey", 0.25f);
    const float overrides[] = {-1.0f, 0.5f, 1.0f};  // -1: none
    for (int i = 0; i < 3; ++i) {
        Node& node = engine.activeScene().createNode("Cell");
        // The quads are 2 units wide and centred at x = -3, 0 and 3, which puts their middles near
        // columns 13, 32 and 51.
        node.setPosition({-3.0f + 3.0f * static_cast<float>(i), 0, 0});
        auto& cell = node.addComponent<MeshRenderer>();
        cell.mesh = mesh;
        cell.setSharedMaterial(shared);
        if (overrides[i] >= 0.0f) cell.setFloatOverride("_Grey", overrides[i]);
    }
    const auto pixels = frame();
    // The quad without an override joins the same draw and takes the material's 0.25, so a missing
    // override does not split the batch.
    EXPECT_EQ(renderer->drawCallsLastFrame(), 1);
    expectColorNear(pixels->pixel(13, 32), Color(0.25f, 0.25f, 0.25f));
    expectColorNear(pixels->pixel(32, 32), Color(0.5f, 0.5f, 0.5f));
    expectColorNear(pixels->pixel(51, 32), Color(1, 1, 1));
}

// The normals of turned, unevenly scaled and mirrored instances light the same as with the
// inverse-transpose normal matrix of a draw of its own.
TEST_F(InstancedBoard, InstanceNormalsMatchTheNormalMatrix) {
    ShaderSource reference = *Shaders::find("Lit");
    reference.name = "Test/LitNormalMatrix";
    // Makes the renderer draw each box on its own and fill in the u_model and u_normalMatrix
    // uniforms.
    reference.instanced = false;
    // Only the vertex stage is replaced. Its outputs keep the names that the fragment stage of
    // "Lit" reads, so any difference in the pictures comes from how normals and positions were
    // computed.
    reference.vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform mat3 u_normalMatrix;
uniform vec4 _Color;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv;
    v_color = a_color * _Color;
    gl_Position = u_projection * u_view * u_model * vec4(a_position, 1.0);
})";
    Shaders::add(reference);

    auto mesh = MeshBuilder::roundedBox({2.0f, 2.0f, 2.0f}, 0.4f, 3);
    // The first scale is uneven; the second also mirrors in x, which reverses the winding of the
    // triangles.
    const Vec3 scales[] = {{1.0f, 0.5f, 1.5f}, {-1.0f, 1.0f, 0.7f}};
    for (const Vec3& scale : scales) {
        SCOPED_TRACE(scale.x);
        std::shared_ptr<Texture> pictures[2];
        for (int pass = 0; pass < 2; ++pass) {
            auto& box =
                addRenderer(mesh, pass ? "Test/LitNormalMatrix" : "Lit", Color(0.9f, 0.8f, 0.7f));
            box.node().setRotation(math::lookRotation({0.5f, 0.4f, 1.0f}));
            box.node().setLocalScale(scale);
            pictures[pass] = frame();
            box.node().destroy();
            // The destroyed box leaves the scene only at the end of a frame. Without this step it
            // would also be in the next picture.
            engine.step();
        }
        // Samples a 7 x 7 grid of points, from 8 to 56 in both directions.
        for (int y = 8; y < kSize; y += 8)
            for (int x = 8; x < kSize; x += 8) {
                SCOPED_TRACE(testing::Message() << x << "," << y);
                expectColorNear(pictures[0]->pixel(x, y), pictures[1]->pixel(x, y), 0.015f);
            }
    }
}

}  // namespace
