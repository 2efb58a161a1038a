/*
 * Keeps the CPU-side vertex arrays and triangle indices of a mesh in step with the counters that
 * tell an upload what changed. Setters and the ForWriting accessors draw a fresh version, and
 * those touching indices also bump the index version. Bounds and normals are derived from the
 * arrays: setVertices refreshes the bounds itself, while normals are rebuilt only on request.
 */
#include "platform/render/mesh.h"

#include <atomic>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

// Versions are never reused by any mesh, so a mesh drawn at the address of a freed one with the
// same count of changes is still told apart (a frame's signature depends on it).
uint64_t Mesh::nextVersion() {
    static std::atomic<uint64_t> next{1};
    // Relaxed order is enough, since only the uniqueness of the number matters. The first value
    // handed out is 2, so none equals the 0 a new GpuResource starts with.
    return next.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Mesh::setVertices(std::vector<Vec3> vertices) {
    vertices_ = std::move(vertices);
    version_ = nextVersion();
    recalculateBounds();
}

void Mesh::setNormals(std::vector<Vec3> normals) {
    normals_ = std::move(normals);
    version_ = nextVersion();
}

void Mesh::setUvs(std::vector<Vec2> uvs) {
    uvs_ = std::move(uvs);
    version_ = nextVersion();
}

void Mesh::setColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    version_ = nextVersion();
}

void Mesh::setIndices(std::vector<uint32_t> indices) {
    indices_ = std::move(indices);
    version_ = nextVersion();
    ++indexVersion_;
}

void Mesh::setQuadIndices(size_t quadCount) {
    // Only the count is compared, so indices of another pattern with the same length would stay.
    if (indices_.size() == quadCount * 6) return;
    std::vector<uint32_t>& indices = indicesForWriting();
    indices.clear();
    indices.reserve(quadCount * 6);
    // The second quad (first = 4) gives 4, 6, 5 and 4, 7, 6.
    for (uint32_t first = 0; first < quadCount * 4; first += 4)
        indices.insert(indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
}

void Mesh::clear() {
    clearVertices();
    indices_.clear();
    ++indexVersion_;
}

void Mesh::clearVertices() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    bounds_ = {};
    version_ = nextVersion();
}

// The version changes when the reference is handed out, not when it is written through, so fetch
// it anew for each round of changes. Bounds stay old until recalculateBounds or setBounds.
std::vector<Vec3>& Mesh::verticesForWriting() {
    version_ = nextVersion();
    return vertices_;
}

std::vector<Vec3>& Mesh::normalsForWriting() {
    version_ = nextVersion();
    return normals_;
}

std::vector<Color>& Mesh::colorsForWriting() {
    version_ = nextVersion();
    return colors_;
}

std::vector<Vec2>& Mesh::uvsForWriting() {
    version_ = nextVersion();
    return uvs_;
}

std::vector<uint32_t>& Mesh::indicesForWriting() {
    version_ = nextVersion();
    ++indexVersion_;
    return indices_;
}

void Mesh::smoothNormals(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices,
                         std::vector<Vec3>& normals) {
    normals.assign(vertices.size(), Vec3(0.0f));
    // An incomplete triple at the end is ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Unnormalised: larger faces weigh more.
        const Vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vec3& n : normals) {
        const float length = glm::length(n);
        // Vertices without a usable face get +y, avoiding a division by zero.
        n = length > 0.0f ? n / length : Vec3(0.0f, 1.0f, 0.0f);
    }
}

void Mesh::recalculateNormals() {
    std::vector<Vec3> normals;
    smoothNormals(vertices_, indices_, normals);
    setNormals(std::move(normals));
}

void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x from 2 to 6 gives centre 4,
    // size 4.
    Vec3 low = vertices_.front(), high = vertices_.front();
    for (const Vec3& v : vertices_) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    bounds_ = {(low + high) * 0.5f, high - low};
}
