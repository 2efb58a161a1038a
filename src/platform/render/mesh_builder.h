#pragma once
// Meshes built in code: boxes, rounded boxes, quads and subdivided strips, centred on the origin
// (a strip starts at it). Colours are left empty: a mesh without colours draws as white.
#include <memory>

#include "platform/render/mesh.h"

namespace MeshBuilder {
// Flat-shaded box; every face has its own four vertices.
std::shared_ptr<Mesh> box(Vec3 size);
// Box whose edges and corners are rounded with `radius` (clamped to half the smallest side);
// `segments` steps make each quarter round.
std::shared_ptr<Mesh> roundedBox(Vec3 size, float radius, int segments = 4);
// Quad in the xy plane facing -z, toward a viewer in front of it, who sees uv (0, 0) at the
// bottom left.
std::shared_ptr<Mesh> quad(Vec2 size);
// Flat strip in the xz plane facing +y, from z = 0 to z = length, with `segments` cells along
// its length: 2 * (segments + 1) vertices, uv v running along the length.
std::shared_ptr<Mesh> strip(float width, float length, int segments);
}  // namespace MeshBuilder
