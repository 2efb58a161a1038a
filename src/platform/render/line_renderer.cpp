/*
 * Rebuilds a strip of quads on each collect(): two vertices per point, pushed apart across both
 * the line and the view direction, and six indices per segment. Points are brought to world space
 * first, so the mesh goes into the draw list with an identity matrix. One entry is added per
 * shared material, and awake() supplies a plain one if none is set.
 */
#include "platform/render/line_renderer.h"

#include <glm/geometric.hpp>

#include "platform/render/draw_list.h"

void LineRenderer::setPosition(int index, Vec3 position) {
    if (index < 0) return;
    // Growing fills the gap with the new position: setting index 3 on a one-point line makes
    // points 1 to 3 equal.
    if (static_cast<size_t>(index) >= positions.size())
        positions.resize(static_cast<size_t>(index) + 1, position);
    positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::awake() {
    mesh_.markDynamic();
    if (sharedMaterials().empty()) {
        auto plain = std::make_shared<Material>("Unlit/Transparent", "Line");
        plain->renderQueue = 3000;
        setSharedMaterial(plain);
    }
}

void LineRenderer::collect(DrawList& list) {
    if (positions.size() < 2) return;
    std::vector<Vec3> world(positions);
    if (!useWorldSpace)
        for (Vec3& p : world) p = node().transformPoint(p);
    float total = 0.0f;
    for (size_t i = 1; i < world.size(); ++i) total += glm::length(world[i] - world[i - 1]);

    mesh_.clear();
    auto& vertices = mesh_.verticesForWriting();
    auto& colors = mesh_.colorsForWriting();
    auto& uvs = mesh_.uvsForWriting();
    auto& indices = mesh_.indicesForWriting();
    float walked = 0.0f;
    for (size_t i = 0; i < world.size(); ++i) {
        if (i > 0) walked += glm::length(world[i] - world[i - 1]);
        // When all points coincide the total is 0, and t stays 0 instead of dividing by it.
        const float t = total > 0.0f ? walked / total : 0.0f;
        // Inner points span both neighbours, so adjoining segments share one edge; the end points
        // clamp to themselves.
        const Vec3 tangent = world[std::min(i + 1, world.size() - 1)] - world[i > 0 ? i - 1 : 0];
        Vec3 side = glm::cross(tangent, list.cameraForward);
        const float length = glm::length(side);
        // The cross product vanishes when the line runs along the view or the neighbours coincide.
        side = length > 1e-6f ? side / length : list.cameraRight();
        const Vec3 half = side * (startWidth + (endWidth - startWidth) * t) * 0.5f;
        vertices.insert(vertices.end(), {world[i] - half, world[i] + half});
        colors.insert(colors.end(), 2, lerp(startColor, endColor, t));
        uvs.insert(uvs.end(), {{t, 0.0f}, {t, 1.0f}});
        if (i == 0) continue;
        // For point 1, b is 2, giving triangles 0, 1, 3 and 0, 3, 2.
        const auto b = static_cast<uint32_t>(2 * i);
        indices.insert(indices.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
    }
    mesh_.recalculateBounds();
    for (const auto& material : sharedMaterials()) list.add(&mesh_, material.get(), Mat4(1.0f));
}
