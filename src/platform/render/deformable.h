#pragma once
// Deformable: bends the mesh of the MeshRenderer on its node every frame. The renderer is given a
// copy of its mesh; each frame the working arrays are reset from the original, the deformers run
// in order as a chain of jobs (meshes run side by side), and the results are uploaded before the
// frame draws. The render service starts the jobs in late work and waits only when it draws.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/job_pool.h"
#include "platform/core/ref.h"
#include "platform/render/deformer.h"
#include "platform/render/mesh.h"

class MeshRenderer;

class Deformable : public Component {
public:
    std::vector<Ref<Deformer>> deformers;  // in the order they bend the mesh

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
    DeformData data_;
    std::vector<Vec3> normals_;
    std::vector<JobHandle> steps_;  // this frame's, in order; the last finishes last
    int pendingFlags_ = 0;
    int lastFlags_ = 0;
    bool scheduled_ = false;
};
