/*
 * Computes positions, normals, uvs and indices and hands them to a new Mesh. A box is a rounded
 * box of radius zero, so both take one path: six faces each get a grid of points on the sharp box,
 * and each point is then moved onto the rounded surface. Quads and strips are written out
 * directly. Triangles are wound so that the cross product of their edges points along the normals,
 * which a new shape has to keep to as well.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace {
constexpr float kQuarterPi = 0.78539816f;

// Grid coordinates along one axis of a rounded box: the rounded zone at each end is spaced by
// tan so that its vertices sit at even angles; each face covers half of every quarter round.
std::vector<float> axisCoordinates(float half, float radius, int steps) {
    const float inner = half - radius;
    std::vector<float> coords;
    // Runs from the outer edge inward, so the list ascends: half 1, radius 0.5 and 2 steps give
    // -1, -0.707, -0.5, 0.5, 0.707, 1. With 0 steps both loops are skipped and nothing divides by
    // zero.
    for (int k = steps; k >= 1; --k)
        coords.push_back(-inner - radius * std::tan(kQuarterPi * static_cast<float>(k) / steps));
    coords.push_back(-inner);
    // When the rounding uses up the whole side, inner is 0 and the two middle coordinates
    // coincide; keeping one avoids a column of cells without width.
    if (inner > 0.0f) coords.push_back(inner);
    for (int k = 1; k <= steps; ++k)
        coords.push_back(inner + radius * std::tan(kQuarterPi * static_cast<float>(k) / steps));
    return coords;
}

struct Face {
    Vec3 normal, u, v;  // cross(u, v) == normal, so the grid winds counter-clockwise
};

const Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

// The axes are signed unit vectors, so this picks out one component: axis (0, 0, -1) with values
// (1, 2, 3) gives 3.
float along(Vec3 axis, Vec3 values) {
    return std::abs(glm::dot(axis, values));
}

}  // namespace

namespace MeshBuilder {

std::shared_ptr<Mesh> roundedBox(Vec3 size, float radius, int segments) {
    const Vec3 half = glm::abs(size) * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    // A face carries half of each quarter round, so the segments are halved, rounding up: 4 gives
    // 2 steps, 5 gives 3.
    const int steps = radius > 0.0f ? std::max(1, (segments + 1) / 2) : 0;
    const Vec3 inner = half - Vec3(radius);

    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    for (const Face& face : kFaces) {
        const float depth = along(face.normal, half);
        const float halfU = along(face.u, half), halfV = along(face.v, half);
        const std::vector<float> cu = axisCoordinates(halfU, radius, steps);
        const std::vector<float> cv = axisCoordinates(halfV, radius, steps);
        const auto first = static_cast<uint32_t>(positions.size());
        for (float b : cv) {
            for (float a : cu) {
                const Vec3 onCube = face.normal * depth + face.u * a + face.v * b;
                // The nearest point of the inner box, from which the normal points outward. With
                // half 1 and radius 0.5, (1, 0.707, 0) has core (0.5, 0.5, 0) and ends at about
                // (0.962, 0.691, 0), 22.5 degrees round the edge. Faces that meet get the same
                // normal on their common edge, so a rounded seam shades smoothly.
                const Vec3 core = glm::clamp(onCube, -inner, inner);
                const Vec3 out = onCube - core;
                const float length = glm::length(out);
                // With radius 0 the core is the cube point itself and out has no length to divide
                // by; the face's normal then keeps the box flat.
                const Vec3 normal = length > 1e-6f ? out / length : face.normal;
                positions.push_back(core + normal * radius);
                normals.push_back(normal);
                uvs.emplace_back(halfU > 0 ? (a + halfU) / (2 * halfU) : 0.5f,
                                 halfV > 0 ? (b + halfV) / (2 * halfV) : 0.5f);
            }
        }
        const auto columns = static_cast<uint32_t>(cu.size());
        for (uint32_t j = 0; j + 1 < cv.size(); ++j) {
            for (uint32_t i = 0; i + 1 < columns; ++i) {
                const uint32_t a = first + j * columns + i, b = a + 1;
                const uint32_t c = a + columns, d = c + 1;
                indices.insert(indices.end(), {a, b, d, a, d, c});
            }
        }
    }
    auto mesh = std::make_shared<Mesh>(radius > 0.0f ? "RoundedBox" : "Box");
    mesh->setVertices(std::move(positions));
    mesh->setNormals(std::move(normals));
    mesh->setUvs(std::move(uvs));
    mesh->setIndices(std::move(indices));
    return mesh;
}

std::shared_ptr<Mesh> box(Vec3 size) {
    return roundedBox(size, 0.0f, 0);
}

std::shared_ptr<Mesh> quad(Vec2 size) {
    const Vec2 h = size * 0.5f;
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->setVertices({{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}});
    mesh->setNormals(std::vector<Vec3>(4, Vec3(0, 0, -1)));
    mesh->setUvs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Reversed against the corner order, since 0, 1, 2 would face +z.
    mesh->setIndices({0, 2, 1, 0, 3, 2});
    return mesh;
}

std::shared_ptr<Mesh> strip(float width, float length, int segments) {
    // At least one cell, which also keeps the division for t valid.
    segments = std::max(1, segments);
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    for (int k = 0; k <= segments; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(segments);
        for (float side : {-0.5f, 0.5f}) {
            positions.emplace_back(side * width, 0.0f, t * length);
            normals.emplace_back(0.0f, 1.0f, 0.0f);
            uvs.emplace_back(side + 0.5f, t);
        }
    }
    for (uint32_t k = 0; k < static_cast<uint32_t>(segments); ++k) {
        const uint32_t a = 2 * k, b = a + 1, c = a + 2, d = a + 3;
        // Facing +y: seen from above, +x is right and +z is down the screen.
        indices.insert(indices.end(), {a, c, b, b, c, d});
    }
    auto mesh = std::make_shared<Mesh>("Strip");
    mesh->setVertices(std::move(positions));
    mesh->setNormals(std::move(normals));
    mesh->setUvs(std::move(uvs));
    mesh->setIndices(std::move(indices));
    return mesh;
}

}  // namespace MeshBuilder
