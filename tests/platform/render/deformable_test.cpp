// The per-frame mesh deformation: reset from the original each frame, deformers in order on the
// job pool, results uploaded before the frame draws, colours only when a deformer declares them.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/render/deformable.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/render_service.h"

namespace {

// Adds `offset` to every x and paints green.
class ShiftX : public Deformer {
public:
    float offset = 1.0f;
    // What the deformer declares, kept separate from what its job writes, so that a test can
    // change the declaration alone.
    int flags = DeformFlags::kVertices;

    int dataFlags() const override { return flags; }
    Bend prepare(const Mat4&) override {
        return {[by = offset](Vec3* vertices, Color* colors, int count) {
                    for (int i = 0; i < count; ++i) {
                        vertices[i].x += by;
                        colors[i] = Color(0, 1, 0);
                    }
                },
                {offset}};
    }
};

// Doubles every x: after ShiftX it gives 2 (x + 1), before it 2x + 1.
class DoubleX : public Deformer {
public:
    int dataFlags() const override { return DeformFlags::kVertices; }
    Bend prepare(const Mat4&) override {
        return {[](Vec3* vertices, Color*, int count) {
            for (int i = 0; i < count; ++i) vertices[i].x *= 2.0f;
        }};
    }
};

// Lifts each vertex by a wave of its place, so that the faces turn and the normals change.
class Wave : public Deformer {
public:
    int dataFlags() const override { return DeformFlags::kVertices; }
    Bend prepare(const Mat4&) override {
        return {[](Vec3* vertices, Color*, int count) {
            for (int i = 0; i < count; ++i)
                vertices[i].y += 0.3f * std::sin(3.0f * vertices[i].z + 2.0f * vertices[i].x);
        }};
    }
};

// Shifts like ShiftX, but throws for a batch that reaches past z = 0.5 while `failing` is set.
class FailingShift : public ShiftX {
public:
    bool failing = true;
    Bend prepare(const Mat4& matrix) override {
        if (!failing) return ShiftX::prepare(matrix);
        return {[](Vec3* vertices, Color*, int count) {
            for (int i = 0; i < count; ++i)
                if (vertices[i].z > 0.5f) throw std::runtime_error("no room to bend");
        }};
    }
};

struct Deformation : testing::Test {
    // The null backend lets whole frames run without drawing to a real device. The engine member
    // is built before this body, although it is declared last.
    Deformation() { engine.addService<RenderService>(std::make_unique<NullRenderBackend>(64, 64)); }

    MeshRenderer& bent(std::shared_ptr<Mesh> mesh) {
        Node& node = engine.activeScene().createNode("Bent");
        auto& renderer = node.addComponent<MeshRenderer>();
        renderer.mesh = std::move(mesh);
        // Batches of 3, so that several jobs share a mesh.
        node.addComponent<Deformable>().verticesPerJob = 3;
        return renderer;
    }
    static Deformable& deformable(MeshRenderer& renderer) {
        return *renderer.getComponent<Deformable>();
    }
    // A mesh strip of `cells` bent by one ShiftX.
    ShiftX& shifted(int cells, MeshRenderer*& renderer, std::shared_ptr<Mesh>& original) {
        original = MeshBuilder::strip(1.0f, 2.0f, cells);
        renderer = &bent(original);
        auto& shift = renderer->node().addComponent<ShiftX>();
        deformable(*renderer).deformers.push_back(shift);
        return shift;
    }

    // Several workers, so that the batches of a mesh can really run side by side.
    Engine engine{EngineOptions{.workerThreads = 4}};
};

TEST_F(Deformation, EachFrameStartsFromTheOriginalMesh) {
    MeshRenderer* renderer = nullptr;
    std::shared_ptr<Mesh> original;
    shifted(20, renderer, original);
    // Several frames on purpose: if the shift were added to the previous result, x would be off by
    // 5, not by 1.
    engine.stepFrames(5);
    ASSERT_NE(renderer->mesh, original);  // the renderer draws the deformed copy
    ASSERT_EQ(renderer->mesh->vertexCount(), original->vertexCount());
    for (int i = 0; i < original->vertexCount(); ++i)
        EXPECT_FLOAT_EQ(renderer->mesh->vertices()[i].x, original->vertices()[i].x + 1.0f) << i;
    // The bounds must follow the moved vertices; those of the original would be one unit off.
    EXPECT_FLOAT_EQ(renderer->mesh->bounds().center.x, original->bounds().center.x + 1.0f);
}

TEST_F(Deformation, DeformersBendInTheirListedOrder) {
    auto original = MeshBuilder::strip(1.0f, 2.0f, 7);
    MeshRenderer& first = bent(original);
    MeshRenderer& second = bent(original);
    auto& shiftFirst = first.node().addComponent<ShiftX>();
    auto& doubleFirst = first.node().addComponent<DoubleX>();
    // The components are added in the same order on both nodes, so only this list differs. For x =
    // 1 this order gives 2 * (1 + 1) = 4, the other one 2 * 1 + 1 = 3.
    deformable(first).deformers = {shiftFirst, doubleFirst};
    auto& shiftSecond = second.node().addComponent<ShiftX>();
    auto& doubleSecond = second.node().addComponent<DoubleX>();
    deformable(second).deformers = {doubleSecond, shiftSecond};
    engine.stepFrames(2);
    for (int i = 0; i < original->vertexCount(); ++i) {
        const float x = original->vertices()[i].x;
        EXPECT_FLOAT_EQ(first.mesh->vertices()[i].x, 2.0f * (x + 1.0f));
        EXPECT_FLOAT_EQ(second.mesh->vertices()[i].x, 2.0f * x + 1.0f);
    }
}

TEST_F(Deformation, ColoursReachTheMeshOnlyFromADeformerThatDeclaresThem) {
    auto original = MeshBuilder::strip(1.0f, 1.0f, 4);
    // Red on the original, green from ShiftX: the colour read at the end tells which of the two
    // the mesh kept.
    original->setColors(std::vector<Color>(original->vertices().size(), Color(1, 0, 0)));
    MeshRenderer& positionsOnly = bent(original);
    MeshRenderer& withColours = bent(original);
    auto& shift = positionsOnly.node().addComponent<ShiftX>();
    deformable(positionsOnly).deformers.push_back(shift);
    auto& shiftAndPaint = withColours.node().addComponent<ShiftX>();
    // The one difference between the two renderers. Both jobs write green, but only this one
    // declares it.
    shiftAndPaint.flags = DeformFlags::kVertices | DeformFlags::kColors;
    deformable(withColours).deformers.push_back(shiftAndPaint);
    engine.stepFrames(2);
    EXPECT_EQ(positionsOnly.mesh->colors().front(), Color(1, 0, 0));
    EXPECT_EQ(withColours.mesh->colors().front(), Color(0, 1, 0));
}

TEST_F(Deformation, ParametersChangedDuringTheFrameShowInThatFramesDrawing) {
    MeshRenderer* renderer = nullptr;
    std::shared_ptr<Mesh> original;
    ShiftX& shift = shifted(4, renderer, original);
    engine.step();
    // The next step must use 3 at once. A late update would still show 1, and a shift added to the
    // last frame's result would show 4.
    shift.offset = 3.0f;
    engine.step();
    EXPECT_FLOAT_EQ(renderer->mesh->vertices()[0].x, original->vertices()[0].x + 3.0f);
}

TEST_F(Deformation, ADeformerThatStopsLetsTheMeshGoBackToTheOriginal) {
    MeshRenderer* renderer = nullptr;
    std::shared_ptr<Mesh> original;
    ShiftX& shift = shifted(4, renderer, original);
    engine.step();
    // The deformer stays in the list but is disabled. The step must then restore the original x
    // instead of leaving the last shifted copy on show.
    shift.setEnabled(false);
    engine.step();
    EXPECT_FLOAT_EQ(renderer->mesh->vertices()[0].x, original->vertices()[0].x);
}

// Each batch smooths its own normals from the faces around it, bending its own copy of the
// neighbours across a seam: the result is the whole bent mesh's smoothing, to the bit, and the
// bounds are the bent vertices'.
TEST_F(Deformation, NormalsAndBoundsAcrossBatchSeamsAreTheWholeMeshs) {
    struct Case {
        const char* mesh;
        std::shared_ptr<Mesh> original;
        int verticesPerJob;
    };
    const Case cases[] = {
        {"strip", MeshBuilder::strip(1.0f, 2.0f, 30), 1},
        {"strip", MeshBuilder::strip(1.0f, 2.0f, 30), 7},
        {"strip", MeshBuilder::strip(1.0f, 2.0f, 30), kVerticesPerJob},
        {"rounded box", MeshBuilder::roundedBox({0.9f, 0.3f, 0.9f}, 0.1f, 4), 5},
        {"rounded box", MeshBuilder::roundedBox({0.9f, 0.3f, 0.9f}, 0.1f, 4), 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mesh << ", batches of " << c.verticesPerJob);
        MeshRenderer& renderer = bent(c.original);
        auto& wave = renderer.node().addComponent<Wave>();
        deformable(renderer).deformers.push_back(wave);
        deformable(renderer).verticesPerJob = c.verticesPerJob;
        engine.stepFrames(2);
        Mesh whole("expected");
        std::vector<Vec3> vertices = c.original->vertices();
        wave.prepare(Mat4(1.0f)).apply(vertices.data(), nullptr, static_cast<int>(vertices.size()));
        whole.setVertices(vertices);
        whole.setIndices(c.original->indices());
        whole.recalculateNormals();
        whole.recalculateBounds();
        ASSERT_EQ(renderer.mesh->vertices(), whole.vertices());
        EXPECT_EQ(renderer.mesh->normals(), whole.normals());
        EXPECT_EQ(renderer.mesh->bounds().center, whole.bounds().center);
        EXPECT_EQ(renderer.mesh->bounds().size, whole.bounds().size);
        renderer.node().destroy();
    }
}

// A deformer job that throws is not lost: the frame logs it, draws that mesh as it was last
// bent, bends the others, and goes on; once the deformer works again the mesh follows.
TEST(DeformationFault, AThrowingDeformerIsLoggedAndTheFrameGoesOn) {
    for (const int workers : {0, 4}) {
        SCOPED_TRACE(testing::Message() << workers << " workers");
        Engine pool{EngineOptions{.workerThreads = workers}};
        pool.addService<RenderService>(std::make_unique<NullRenderBackend>(64, 64));
        Log::Capture log;
        auto original = MeshBuilder::strip(1.0f, 2.0f, 10);
        Node& failingNode = pool.activeScene().createNode("Failing");
        auto& failingRenderer = failingNode.addComponent<MeshRenderer>();
        failingRenderer.mesh = original;
        auto& failing = failingNode.addComponent<FailingShift>();
        auto& failingDeformable = failingNode.addComponent<Deformable>();
        failingDeformable.verticesPerJob = 3;
        failingDeformable.deformers.push_back(failing);
        Node& goodNode = pool.activeScene().createNode("Good");
        auto& goodRenderer = goodNode.addComponent<MeshRenderer>();
        goodRenderer.mesh = original;
        auto& good = goodNode.addComponent<ShiftX>();
        goodNode.addComponent<Deformable>().deformers.push_back(good);

        EXPECT_NO_THROW(pool.stepFrames(2));
        EXPECT_EQ(pool.clock().frameCount, 2u);
        EXPECT_TRUE(log.contains("bending 'Failing' failed: no room to bend"));
        EXPECT_FLOAT_EQ(failingRenderer.mesh->vertices()[0].x, original->vertices()[0].x);
        EXPECT_FLOAT_EQ(goodRenderer.mesh->vertices()[0].x, original->vertices()[0].x + 1.0f);
        failing.failing = false;
        pool.step();
        EXPECT_FLOAT_EQ(failingRenderer.mesh->vertices()[0].x, original->vertices()[0].x + 1.0f);
    }
}

}  // namespace
