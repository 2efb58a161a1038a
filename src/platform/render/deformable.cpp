#include "platform/render/deformable.h"

#include <exception>
#include <optional>
#include <string>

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
    complete();
    EnabledList<Deformable>::remove(this);
}

void Deformable::onDestroy() {
    complete();
}

bool Deformable::bind() {
    MeshRenderer* renderer = renderer_.get();
    if (!renderer || !renderer->mesh) return false;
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
    // The original's vertices and the deformed mesh's colours: what a deformer that declares no
    // colours leaves, and what other code (a recolouring) wrote, both survive the reset.
    data_.vertices = original_->vertices();
    data_.colors = deformed_->colors();
    data_.colors.resize(data_.vertices.size(), Color::white());
    data_.matrix = node().localToWorld();
    JobHandle chain;
    pendingFlags_ = 0;
    steps_.clear();
    for (const Ref<Deformer>& deformer : deformers) {
        Deformer* step = deformer.get();
        if (!step || !step->isActiveAndEnabled()) continue;
        chain = step->process(data_, jobs, chain);
        steps_.push_back(chain);
        pendingFlags_ |= step->dataFlags();
    }
    // What a deformer changed last frame and no longer does goes back to the original.
    const int upload = pendingFlags_ | lastFlags_;
    lastFlags_ = pendingFlags_;
    pendingFlags_ = upload;
    if (pendingFlags_ & DeformFlags::kVertices)
        steps_.push_back(jobs.schedule(
            [this] { Mesh::smoothNormals(data_.vertices, deformed_->indices(), normals_); },
            {chain}));
    scheduled_ = true;
}

// A failed bend is logged and this frame draws the mesh as it was last bent; the frame goes on.
// A step runs after a failed one too, so every step is waited for and its own error asked for.
void Deformable::complete() {
    if (!scheduled_) return;
    scheduled_ = false;
    std::optional<std::string> failure;
    for (const JobHandle& step : steps_) {
        try {
            step.wait();
        } catch (const std::exception& error) {
            if (!failure) failure = error.what();
        }
    }
    if (failure) {
        Log::warning("bending '" + node().name + "' failed: " + *failure);
        return;
    }
    if (pendingFlags_ & DeformFlags::kVertices) {
        deformed_->verticesForWriting() = data_.vertices;
        deformed_->normalsForWriting() = normals_;
        deformed_->recalculateBounds();
    }
    if (pendingFlags_ & DeformFlags::kColors) deformed_->colorsForWriting() = data_.colors;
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
