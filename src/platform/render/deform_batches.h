#pragma once
// DeformBatches: a deformable mesh cut into runs of vertices that each bend and smooth their own
// normals, so a mesh's whole frame of work is one range of jobs with no second pass. A batch's
// normals need the faces around its vertices, some of whose corners belong to other batches: the
// batch bends its own copy of those few neighbours (a bend is per vertex) rather than wait.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/types.h"
#include "platform/render/color.h"
#include "platform/render/deformer.h"
#include "platform/render/mesh.h"

struct DeformBatch {
    int begin = 0;
    int end = 0;
    std::vector<int> neighbours;  // vertices of other batches that its faces touch
    // Its faces in mesh order, corners numbered in the batch (0..size) then its neighbours.
    std::vector<std::array<int, 3>> faces;
    // Per frame: the neighbours bent, and the batch's bounds.
    std::vector<Vec3> neighbourVertices;
    std::vector<Color> neighbourColors;
    Vec3 low{0.0f}, high{0.0f};
};

// What one frame's batches read and write; the arrays have the mesh's vertex count.
struct DeformFrame {
    const std::vector<Vec3>* original = nullptr;
    const std::vector<Color>* colorsBefore = nullptr;  // may be shorter: white beyond
    const std::vector<VertexBend>* bends = nullptr;
    bool normals = false;
    std::vector<Vec3>* vertices = nullptr;
    std::vector<Color>* colors = nullptr;
    std::vector<Vec3>* normalsOut = nullptr;
};

class DeformBatches {
public:
    // Cuts again only when the vertex count, the indices or the batch size changed.
    void cut(int vertexCount, const std::vector<uint32_t>& indices, uint64_t indexVersion,
             int verticesPerBatch);
    int count() const { return static_cast<int>(batches_.size()); }
    // Resets batch `k` from the original, bends it, and (when asked) smooths its normals as
    // Mesh::smoothNormals does for the whole mesh, to the bit.
    void run(int k, const DeformFrame& frame);
    Bounds bounds() const;

private:
    std::vector<DeformBatch> batches_;
    int vertexCount_ = -1;
    uint64_t indexVersion_ = 0;
    int verticesPerBatch_ = 0;
};
