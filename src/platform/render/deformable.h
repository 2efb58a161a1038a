#pragma once
// Deformable: bends the mesh of the MeshRenderer on its node every frame. The renderer is given a
// copy of its mesh; each frame every batch of vertices (DeformBatches) is reset from the
// original, bent by the deformers in order and given its smoothed normals, as one range of jobs
// (meshes run side by side; a mesh of one batch bends at once on the frame's thread), and the
// results are uploaded before the frame draws. The render service starts the jobs in late work
// and waits only when it draws.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/job_pool.h"
#include "platform/core/ref.h"
#include "platform/render/deform_batches.h"
#include "platform/render/deformer.h"
#include "platform/render/mesh.h"

class MeshRenderer;

class Deformable : public Component {
public:
    std::vector<Ref<Deformer>> deformers;  // in the order they bend the mesh
    int verticesPerJob = kVerticesPerJob;  // the batch; smaller only to try batch seams

    // The mesh as built, which each frame starts from; nullptr before the renderer has one.
    const Mesh* original() const { return original_.get(); }
    // The mesh the renderer draws.
    Mesh* deformed() const { return deformed_.get(); }

    static bool anyEnabled();
    static void scheduleAll(JobPool& jobs);
    static void completeAll();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // Takes over the renderer's mesh when it is not yet the deformed copy.
    bool bind();
    void schedule(JobPool& jobs);
    void complete();

    Ref<MeshRenderer> renderer_;
    std::shared_ptr<Mesh> original_;
    std::shared_ptr<Mesh> deformed_;
    struct BendKey {
        const Deformer* deformer;
        std::array<float, 12> key;
        bool operator==(const BendKey&) const = default;
    };

    DeformBatches batches_;
    std::vector<BendKey> keys_;  // last frame's bends
    std::vector<BendKey> nextKeys_;
    uint64_t bentFrom_ = 0;  // the original's version they bent
    uint64_t uploaded_ = 0;  // the deformed mesh's version after their upload
    std::vector<VertexBend> bends_;
    std::vector<Vec3> vertices_;
    std::vector<Color> colors_;
    std::vector<Vec3> normals_;
    JobHandle bending_;
    int pendingFlags_ = 0;
    int lastFlags_ = 0;
    bool scheduled_ = false;
};
