#pragma once
// Mesh: vertex arrays (positions, normals, uvs, colours) and triangle indices on the CPU side.
// The renderer uploads a mesh when it is drawn and again after a change. A mesh marked dynamic
// (its vertices change every frame) keeps its GPU buffers and refills them in place.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/types.h"
#include "platform/render/color.h"
#include "platform/render/gpu_slot.h"

struct Bounds {
    Vec3 center{0.0f};
    Vec3 size{0.0f};
    Vec3 min() const { return center - size * 0.5f; }
    Vec3 max() const { return center + size * 0.5f; }
};

class Mesh {
public:
    explicit Mesh(std::string meshName = {}) : name(std::move(meshName)) {}

    std::string name;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    void setVertices(std::vector<Vec3> vertices);
    void setNormals(std::vector<Vec3> normals);
    void setUvs(std::vector<Vec2> uvs);
    void setColors(std::vector<Color> colors);
    void setIndices(std::vector<uint32_t> indices);
    // Two triangles for each run of four vertices, for meshes of quads only: left as they are
    // when the count is the same, so meshes rebuilt every frame (particles, UI) keep them.
    void setQuadIndices(size_t quadCount);
    void clear();
    // Empties the vertex arrays and keeps the indices.
    void clearVertices();

    // In-place writes for per-frame deformation; each call counts as a change.
    std::vector<Vec3>& verticesForWriting();
    std::vector<Vec3>& normalsForWriting();
    std::vector<Color>& colorsForWriting();
    std::vector<Vec2>& uvsForWriting();
    std::vector<uint32_t>& indicesForWriting();

    // Smooth normals from the triangles (shared vertices average their faces).
    void recalculateNormals();
    // The same into `normals`, whose storage is reused (a per-frame deformation's).
    static void smoothNormals(const std::vector<Vec3>& vertices,
                              const std::vector<uint32_t>& indices, std::vector<Vec3>& normals);
    void recalculateBounds();
    // Bounds already known (a deformation's, gathered while it bent).
    void setBounds(const Bounds& bounds) { bounds_ = bounds; }
    const Bounds& bounds() const { return bounds_; }

    void markDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }
    // Changes with every change of the mesh, to a value no mesh had before.
    uint64_t version() const { return version_; }
    // Bumped only by changes to the indices, so an upload can leave them alone.
    uint64_t indexVersion() const { return indexVersion_; }
    GpuSlot& gpu() const { return gpu_; }

private:
    static uint64_t nextVersion();

    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    bool dynamic_ = false;
    uint64_t version_ = nextVersion();
    uint64_t indexVersion_ = 1;
    mutable GpuSlot gpu_;
};
