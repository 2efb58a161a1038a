/*
 * Splits a mesh's vertices into consecutive runs and, for each frame, rebuilds, bends and
 * optionally re-smooths each run on its own. The cut finds which faces touch each run and
 * renumbers their corners, so the per-frame work needs no lookups. A run writes only its own slice
 * of the frame's output arrays and its own batch's scratch, so different batches don't wait on
 * each other. The order is cut, then run for every batch, then bounds, which merges the boxes the
 * runs left behind.
 */
#include "platform/render/deform_batches.h"

#include <algorithm>

void DeformBatches::cut(int vertexCount, const std::vector<uint32_t>& indices,
                        uint64_t indexVersion, int verticesPerBatch) {
    // At zero the loop over `begin` would never advance and the owner divisions would divide by
    // zero.
    verticesPerBatch = std::max(1, verticesPerBatch);
    // The indices themselves are not compared, so a caller that edits them must also pass a new
    // version. The initial count of -1 makes the first cut go through.
    if (vertexCount == vertexCount_ && indexVersion == indexVersion_ &&
        verticesPerBatch == verticesPerBatch_)
        return;
    vertexCount_ = vertexCount;
    indexVersion_ = indexVersion;
    verticesPerBatch_ = verticesPerBatch;
    batches_.clear();
    // Ten vertices at 4 per batch give [0,4), [4,8) and [8,10); no vertices give no batches.
    for (int begin = 0; begin < vertexCount; begin += verticesPerBatch) {
        DeformBatch& batch = batches_.emplace_back();
        batch.begin = begin;
        batch.end = std::min(vertexCount, begin + verticesPerBatch);
    }
    // Each face goes to every batch that owns one of its corners, in mesh order.
    std::vector<std::vector<std::array<int, 3>>> faces(batches_.size());
    const auto count = static_cast<uint32_t>(vertexCount);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= count || b >= count || c >= count) continue;  // as smoothNormals skips them
        const std::array<int, 3> face{static_cast<int>(a), static_cast<int>(b),
                                      static_cast<int>(c)};
        // Batches are equal in size except the last, so division finds the owner: at 4 per batch,
        // face (3,4,9) goes to batches 0, 1 and 2.
        const int ka = face[0] / verticesPerBatch, kb = face[1] / verticesPerBatch,
                  kc = face[2] / verticesPerBatch;
        faces[static_cast<size_t>(ka)].push_back(face);
        // A face listed twice in one batch would count double in its normals.
        if (kb != ka) faces[static_cast<size_t>(kb)].push_back(face);
        if (kc != ka && kc != kb) faces[static_cast<size_t>(kc)].push_back(face);
    }
    for (size_t k = 0; k < batches_.size(); ++k) {
        DeformBatch& batch = batches_[k];
        std::vector<int>& neighbours = batch.neighbours;
        const auto& own = faces[k];
        for (const auto& face : own)
            for (const int corner : face)
                if (corner < batch.begin || corner >= batch.end) neighbours.push_back(corner);
        std::sort(neighbours.begin(), neighbours.end());
        // The lookup in `local` needs this list sorted, and without duplicates each neighbour is
        // bent once.
        neighbours.erase(std::unique(neighbours.begin(), neighbours.end()), neighbours.end());
        const int size = batch.end - batch.begin;
        auto local = [&](int corner) {
            if (corner >= batch.begin && corner < batch.end) return corner - batch.begin;
            // For batch [4,8) with neighbours {3,9}, corner 5 becomes 1, 3 becomes 4 and 9 becomes
            // 5.
            return size +
                   static_cast<int>(std::lower_bound(neighbours.begin(), neighbours.end(), corner) -
                                    neighbours.begin());
        };
        for (const auto& face : own)
            batch.faces.push_back({local(face[0]), local(face[1]), local(face[2])});
        batch.neighbourVertices.resize(neighbours.size());
        batch.neighbourColors.resize(neighbours.size());
    }
}

void DeformBatches::run(int k, const DeformFrame& frame) {
    DeformBatch& batch = batches_[static_cast<size_t>(k)];
    const std::vector<Vec3>& original = *frame.original;
    const std::vector<Color>& before = *frame.colorsBefore;
    auto colorBefore = [&](int i) {
        return static_cast<size_t>(i) < before.size() ? before[static_cast<size_t>(i)]
                                                      : Color::white();
    };
    Vec3* vertices = frame.vertices->data() + batch.begin;
    Color* colors = frame.colors->data() + batch.begin;
    const int size = batch.end - batch.begin;
    // Starting from the original each time keeps bends from piling up over frames.
    for (int i = 0; i < size; ++i) {
        vertices[i] = original[static_cast<size_t>(batch.begin + i)];
        colors[i] = colorBefore(batch.begin + i);
    }
    // Bends run in list order on the slice, so the indices they see count from the batch's start,
    // not the mesh's.
    for (const VertexBend& bend : *frame.bends) bend(vertices, colors, size);

    if (!frame.normals || size == 0) {
        batch.low = batch.high = size ? vertices[0] : Vec3(0.0f);
        for (int i = 0; i < size; ++i) {
            batch.low = glm::min(batch.low, vertices[i]);
            batch.high = glm::max(batch.high, vertices[i]);
        }
        return;
    }
    const auto neighbourCount = static_cast<int>(batch.neighbours.size());
    for (int j = 0; j < neighbourCount; ++j) {
        batch.neighbourVertices[static_cast<size_t>(j)] =
            original[static_cast<size_t>(batch.neighbours[static_cast<size_t>(j)])];
        batch.neighbourColors[static_cast<size_t>(j)] =
            colorBefore(batch.neighbours[static_cast<size_t>(j)]);
    }
    // The same bends in the same order make each copy match what its owning batch computes,
    // provided a bend depends only on the vertex's own values.
    if (neighbourCount > 0)
        for (const VertexBend& bend : *frame.bends)
            bend(batch.neighbourVertices.data(), batch.neighbourColors.data(), neighbourCount);

    Vec3* normals = frame.normalsOut->data() + batch.begin;
    std::fill(normals, normals + size, Vec3(0.0f));
    auto at = [&](int corner) -> const Vec3& {
        return corner < size ? vertices[corner]
                             : batch.neighbourVertices[static_cast<size_t>(corner - size)];
    };
    // Unnormalised sums: larger faces weigh more, and each vertex adds its faces in mesh order.
    for (const auto& [a, b, c] : batch.faces) {
        const Vec3 face = glm::cross(at(b) - at(a), at(c) - at(a));
        // Corners at `size` or above are neighbours, whose normals their own batches sum.
        if (a < size) normals[a] += face;
        if (b < size) normals[b] += face;
        if (c < size) normals[c] += face;
    }
    batch.low = batch.high = vertices[0];
    for (int i = 0; i < size; ++i) {
        const float length = glm::length(normals[i]);
        // A vertex with no faces, or only degenerate ones, has a zero sum and points up instead of
        // dividing by zero.
        normals[i] = length > 0.0f ? normals[i] / length : Vec3(0.0f, 1.0f, 0.0f);
        batch.low = glm::min(batch.low, vertices[i]);
        batch.high = glm::max(batch.high, vertices[i]);
    }
}

// A batch not yet run since the cut still has a zero box, which would pull the origin into the
// result.
Bounds DeformBatches::bounds() const {
    if (batches_.empty()) return {};
    Vec3 low = batches_.front().low, high = batches_.front().high;
    for (const DeformBatch& batch : batches_) {
        low = glm::min(low, batch.low);
        high = glm::max(high, batch.high);
    }
    return {(low + high) * 0.5f, high - low};
}
