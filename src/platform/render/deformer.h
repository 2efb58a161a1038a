#pragma once
// Deformer: one step of a Deformable's per-frame bending. On the frame's thread it copies what it
// needs into this frame's bend; the bend then runs on the mesh's batches, on any thread, and
// writes only the vertices and colours it is given, never the scene.
#include <array>
#include <functional>

#include "platform/core/component.h"
#include "platform/math/types.h"
#include "platform/render/color.h"

// What a deformer changes, so that only that is uploaded.
namespace DeformFlags {
inline constexpr int kVertices = 1;
inline constexpr int kColors = 2;
}  // namespace DeformFlags

// The grain of a mesh's bend: vertices worth waking a worker for. Measured with
// bench_sponge_roll: the roller bends and smooths a vertex in about 5 ns and waking a worker on
// a loaded machine costs 20 to 30 us, the work of 4,000 to 6,000 vertices; the roller's strip of
// 4,000 is one batch and bends on the frame's thread.
inline constexpr int kVerticesPerJob = 4096;

// One frame's bend: changes `count` vertices and their colours in place. A vertex's result
// depends on that vertex alone, so a batch of the mesh (or a neighbour's vertex that a batch's
// normals need) bends on its own.
using VertexBend = std::function<void(Vec3* vertices, Color* colors, int count)>;

// A bend and every parameter it holds: two frames whose bends have equal keys bend the mesh
// alike, so the second runs none and uploads nothing (a still screen costs nothing).
struct Bend {
    VertexBend apply;
    std::array<float, 12> key{};
};

class Deformer : public Component {
public:
    virtual int dataFlags() const = 0;
    // On the frame's thread: this frame's bend, holding its own copy of every parameter.
    // `localToWorld` is the deformed node's.
    virtual Bend prepare(const Mat4& localToWorld) = 0;
};
