#include "platform/render/deformable.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/core/log.h"

#include "platform/render/enabled_list.h"
#include "platform/render/mesh_renderer.h"

void Deformable::awake() {
    renderer_ = getComponent<MeshRenderer>();
    bind();
}

void Deformable::onEnable() {
    EnabledList<Deformable>::add(this);
}

void Deformable::onDisable() {
    // Must come before the removal, since completeAll reaches only listed components.
    complete();
    EnabledList<Deformable>::remove(this);
}

void Deformable::onDestroy() {
    // The normals job captures this and the deformers work on data_, so both must outlive the
    // jobs.
    complete();
}

bool Deformable::bind() {
    MeshRenderer* renderer = renderer_.get();
    if (!renderer || !renderer->mesh) return false;
    // Any other mesh here was assigned since the last bind and becomes the new original.
    if (renderer->mesh == deformed_) return true;
    original_ = renderer->mesh;
    deformed_ = std::make_shared<Mesh>(original_->name + " (deformed)");
    deformed_->setVertices(original_->vertices());
    deformed_->setNormals(original_->normals());
    deformed_->setUvs(original_->uvs());
    deformed_->setColors(original_->colors());
    deformed_->setIndices(original_->indices());
    deformed_->recalculateBounds();
    deformed_->markDynamic();
    renderer->mesh = deformed_;
    return true;
}

void Deformable::schedule(JobPool& jobs) {
    if (scheduled_ || !bind()) return;
    bends_.clear();
    std::vector<BendKey>& keys = nextKeys_;  // kept from frame to frame: nothing allocated
    keys.clear();
    pendingFlags_ = 0;
    const Mat4 matrix = node().localToWorld();
    for (const Ref<Deformer>& deformer : deformers) {
        Deformer* step = deformer.get();
        if (!step || !step->isActiveAndEnabled()) continue;
        Bend bend = step->prepare(matrix);
        bends_.push_back(std::move(bend.apply));
        keys.push_back({step, bend.key});
        pendingFlags_ |= step->dataFlags();
    }
    // Bent as last frame from the same mesh, and nobody wrote the deformed one since: the mesh
    // already shows this frame's bend.
    const bool unchanged = keys == keys_ && pendingFlags_ == lastFlags_ &&
                           original_->version() == bentFrom_ && deformed_->version() == uploaded_;
    std::swap(keys_, keys);
    if (unchanged) return;
    bentFrom_ = original_->version();
    // What a deformer changed last frame and no longer does goes back to the original.
    const int upload = pendingFlags_ | lastFlags_;
    lastFlags_ = pendingFlags_;
    pendingFlags_ = upload;
    const int count = original_->vertexCount();
    vertices_.resize(static_cast<size_t>(count));
    colors_.resize(static_cast<size_t>(count));
    normals_.resize(static_cast<size_t>(count));
    batches_.cut(count, original_->indices(), original_->indexVersion(), verticesPerJob);
    // The deformed mesh's colours, not the original's: what a deformer that declares no colours
    // leaves, and what other code (a recolouring) wrote, both survive the reset.
    const DeformFrame frame{.original = &original_->vertices(),
                            .colorsBefore = &deformed_->colors(),
                            .bends = &bends_,
                            .normals = (pendingFlags_ & DeformFlags::kVertices) != 0,
                            .vertices = &vertices_,
                            .colors = &colors_,
                            .normalsOut = &normals_};
    bending_ = jobs.scheduleRange(batches_.count(), 1, [this, frame](int begin, int end) {
        for (int k = begin; k < end; ++k) batches_.run(k, frame);
    });
    scheduled_ = true;
}

// A failed bend is logged and this frame draws the mesh as it was last bent; the frame goes on.
// The arrays swap with the mesh's: each frame rewrites every element of its own.
void Deformable::complete() {
    if (!scheduled_) return;
    scheduled_ = false;
    try {
        bending_.wait();
    } catch (const std::exception& error) {
        Log::warning("bending '" + node().name + "' failed: " + error.what());
        keys_.clear();  // bend again next frame
        return;
    }
    if (pendingFlags_ & DeformFlags::kVertices) {
        std::swap(deformed_->verticesForWriting(), vertices_);
        std::swap(deformed_->normalsForWriting(), normals_);
        deformed_->setBounds(batches_.bounds());
    }
    if (pendingFlags_ & DeformFlags::kColors) std::swap(deformed_->colorsForWriting(), colors_);
    uploaded_ = deformed_->version();
}

bool Deformable::anyEnabled() {
    return !EnabledList<Deformable>::items().empty();
}

void Deformable::scheduleAll(JobPool& jobs) {
    for (Deformable* deformable : EnabledList<Deformable>::items())
        if (deformable->node().activeInHierarchy()) deformable->schedule(jobs);
}

void Deformable::completeAll() {
    for (Deformable* deformable : EnabledList<Deformable>::items()) deformable->complete();
}
