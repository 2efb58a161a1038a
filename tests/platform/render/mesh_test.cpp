// Mesh data and the builders: sizes, normals, counts and versions.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/mesh_builder.h"

namespace {

// Checks mesh data without drawing, through the sizes, windings and normals of the built shapes
// and the version numbers of a mesh. The two helpers hold what the builders have in common: a box
// of the asked size centred on the origin, and triangles that face the way their normals point.
// The tests on Mesh itself cover which calls count as a change and what a copy takes along.
void expectBounds(const Mesh& mesh, Vec3 size) {
    EXPECT_NEAR(mesh.bounds().size.x, size.x, 1e-4f);
    EXPECT_NEAR(mesh.bounds().size.y, size.y, 1e-4f);
    EXPECT_NEAR(mesh.bounds().size.z, size.z, 1e-4f);
    EXPECT_NEAR(glm::length(mesh.bounds().center), 0.0f, 1e-4f);
}

// Every triangle winds counter-clockwise seen from outside: its face normal agrees with the
// vertex normals.
void expectOutwardTriangles(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& i = mesh.indices();
    for (size_t t = 0; t + 2 < i.size(); t += 3) {
        // The cross product of two edges points to the side from which the triangle looks
        // counter-clockwise; its length is twice the area.
        const Vec3 face = glm::cross(v[i[t + 1]] - v[i[t]], v[i[t + 2]] - v[i[t]]);
        // A triangle with no area has no direction to compare.
        if (glm::length(face) < 1e-9f) continue;
        EXPECT_GT(glm::dot(face, n[i[t]] + n[i[t + 1]] + n[i[t + 2]]), 0.0f)
            << "triangle " << t / 3;
    }
}

TEST(MeshBuilder, BoxHasFourVerticesAFace) {
    const auto box = MeshBuilder::box({2, 1, 3});
    // Six faces of 4 vertices make 24, and two triangles a face make 6 * 2 * 3 = 36 indices.
    EXPECT_EQ(box->vertexCount(), 24);
    EXPECT_EQ(box->indices().size(), 36u);
    expectBounds(*box, {2, 1, 3});
    expectOutwardTriangles(*box);
}

TEST(MeshBuilder, RoundedBoxKeepsItsSizeWithUnitOutwardNormals) {
    const auto rounded = MeshBuilder::roundedBox({1, 0.4f, 1}, 0.1f, 4);
    expectBounds(*rounded, {1, 0.4f, 1});
    expectOutwardTriangles(*rounded);
    for (size_t i = 0; i < rounded->normals().size(); ++i) {
        EXPECT_NEAR(glm::length(rounded->normals()[i]), 1.0f, 1e-4f);
        // The box is centred on the origin, so a vertex's own position points outward and can
        // stand in for the outside direction.
        EXPECT_GT(glm::dot(rounded->normals()[i], rounded->vertices()[i]), 0.0f);
    }
}

TEST(MeshBuilder, RoundedBoxRadiusIsClampedToHalfTheSmallestSide) {
    // The smallest side is 0.2, so the radius of 5 becomes 0.1 and no flat part is left across it.
    const auto pill = MeshBuilder::roundedBox({1, 0.2f, 1}, 5.0f, 4);
    expectBounds(*pill, {1, 0.2f, 1});
    for (const Vec3& n : pill->normals()) EXPECT_FALSE(glm::any(glm::isnan(n)));
}

TEST(MeshBuilder, StripHasTwoVerticesARowFacingUp) {
    const auto strip = MeshBuilder::strip(0.5f, 10.0f, 999);
    // 999 segments have 1000 rows of two vertices between and around them.
    EXPECT_EQ(strip->vertexCount(), 2000);
    EXPECT_EQ(strip->indices().size(), 999u * 6u);
    EXPECT_NEAR(strip->bounds().size.z, 10.0f, 1e-4f);
    // Unlike the other shapes, the strip starts at the origin and runs to z = 10.
    EXPECT_FLOAT_EQ(strip->bounds().min().z, 0.0f);
    expectOutwardTriangles(*strip);
    EXPECT_EQ(strip->uvs().back(), Vec2(1.0f, 1.0f));
}

TEST(MeshBuilder, QuadFacesTowardTheViewer) {
    const auto quad = MeshBuilder::quad({2, 4});
    expectBounds(*quad, {2, 4, 0});
    expectOutwardTriangles(*quad);
    EXPECT_EQ(quad->normals().front(), Vec3(0, 0, -1));
}

TEST(Mesh, RecalculatedNormalsFollowTheWinding) {
    auto quad = MeshBuilder::quad({1, 1});
    // Emptied first, so the normals checked below cannot be the builder's own.
    quad->setNormals({});
    quad->recalculateNormals();
    for (const Vec3& n : quad->normals()) EXPECT_EQ(n, Vec3(0, 0, -1));
}

TEST(Mesh, EveryWriteIsAChangeAndACopyHasNoGpuBuffers) {
    Mesh mesh;
    const uint64_t before = mesh.version();
    // Merely asking for write access raises the version, as the mesh cannot see what is written
    // through the reference.
    mesh.verticesForWriting();
    EXPECT_GT(mesh.version(), before);
    mesh.gpu().resource = std::make_unique<GpuResource>();
    const Mesh copy = mesh;
    // The copy starts without buffers, and the original keeps its own.
    EXPECT_EQ(copy.gpu().resource, nullptr);
    EXPECT_NE(mesh.gpu().resource, nullptr);
}

TEST(Mesh, QuadIndicesAreKeptWhileTheQuadCountStays) {
    Mesh mesh;
    mesh.setQuadIndices(2);
    // Quad q uses 4q plus 0, 2, 1, 0, 3, 2, so the second one starts at 4: 4, 6, 5, 4, 7, 6.
    EXPECT_EQ(mesh.indices(), (std::vector<uint32_t>{0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6}));
    const uint64_t indexVersion = mesh.indexVersion();
    mesh.clearVertices();
    mesh.verticesForWriting().resize(8);
    mesh.setQuadIndices(2);
    EXPECT_EQ(mesh.indexVersion(), indexVersion) << "new vertices, the same indices";
    EXPECT_EQ(mesh.indices().size(), 12u);
    mesh.setQuadIndices(1);
    // A smaller count has to shorten the list, or the second quad would still be drawn.
    EXPECT_GT(mesh.indexVersion(), indexVersion);
    EXPECT_EQ(mesh.indices(), (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
}

}  // namespace
