/*
 * Collects the meshes one camera draws, orders them by a 64-bit key and hands them to the backend
 * in instanced runs. Each add stores an item with its key and per-instance values, sort builds an
 * order of indices, and draw walks that order. The calls must come in that sequence, with the
 * camera vectors set before the first add because the keys depend on them.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <bit>
#include <glm/geometric.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/shader.h"

InstanceData instanceOf(const Material& material, const Mat4& model,
                        const MaterialOverrides* overrides) {
    const ShaderSource* shader = material.shader();
    InstanceData instance{model, material.color(), Vec4(0.0f)};
    if (!shader || !shader->instanced) return instance;
    // params is a Vec4, so at most four floats are carried per instance.
    const size_t count = std::min<size_t>(shader->instanceFloats.size(), 4);
    for (size_t i = 0; i < count; ++i)
        instance.params[static_cast<int>(i)] = material.getFloat(shader->instanceFloats[i]);
    if (!overrides) return instance;
    if (overrides->color) instance.color = *overrides->color;
    for (const auto& [property, value] : overrides->floats)
        for (size_t i = 0; i < count; ++i)
            if (shader->instanceFloats[i] == property) instance.params[static_cast<int>(i)] = value;
    return instance;
}

namespace {

// Larger distances give smaller keys, so the farthest draws first.
uint64_t farFirst(float distance) {
    const uint32_t bits = std::bit_cast<uint32_t>(distance);
    // Makes float bits compare as unsigned integers: positives move above negatives, and negatives
    // are inverted because their bits grow as the value falls. Thus 1.0 becomes 0xBF800000 and 2.0
    // becomes 0xC0000000; the final inversion puts 2.0 first.
    const uint32_t ordered = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    return ~ordered;
}

uint64_t sortKey(int queue, int shaderIndex, const Material& material, const Mesh& mesh,
                 float distance) {
    const auto queueBits = static_cast<uint64_t>(std::clamp(queue, 0, 0xFFFF)) << 48;
    const uint64_t meshBits = (reinterpret_cast<uintptr_t>(&mesh) >> 4) & 0xFFFF;
    // From the top: 16 bits of queue, 32 of distance, 8 of material, 8 of mesh. Distance outranks
    // material because blending needs the order more than it needs long runs.
    if (queue >= DrawList::kTransparentQueue)
        return queueBits | (farFirst(distance) & 0xFFFFFFFFu) << 16 | (material.id() & 0xFF) << 8 |
               (meshBits & 0xFF);
    // From the top: 16 bits of queue, 8 of shader, 24 of material, 16 of mesh. Cut-off ids may
    // collide, which only shortens runs, as draw compares the pointers.
    return queueBits | static_cast<uint64_t>(shaderIndex & 0xFF) << 40 |
           (material.id() & 0xFFFFFF) << 16 | meshBits;
}

}  // namespace

void DrawList::add(const Mesh* mesh, const Material* material, const Mat4& model,
                   const MaterialOverrides* overrides) {
    if (!mesh || !material || mesh->indices().empty()) return;
    // An unknown shader still goes to the backend, which reports it.
    const ShaderSource* shader = material->shader();
    const Vec3 center = Vec3(model * Vec4(mesh->bounds().center, 1.0f));
    // Depth along the forward rather than straight-line distance; it is negative behind the
    // camera.
    const float distance = glm::dot(center - cameraPosition, cameraForward);
    items_.push_back(
        {sortKey(material->renderQueue, material->shaderIndex(), *material, *mesh, distance), mesh,
         material, shader && shader->instanced, instanceOf(*material, model, overrides)});
}

Vec3 DrawList::cameraRight() const {
    return glm::normalize(glm::cross(cameraForward, cameraUp));
}

void DrawList::sort() {
    // Only this rebuilds order_, so it must run again after a clear or an add and before draw.
    // Equal keys fall back to the index, which keeps the order of adding.
    order_.clear();
    for (size_t i = 0; i < items_.size(); ++i)
        order_.emplace_back(items_[i].key, static_cast<uint32_t>(i));
    std::sort(order_.begin(), order_.end());
}

void DrawList::draw(RenderBackend& backend) {
    for (size_t at = 0; at < order_.size();) {
        const DrawItem& first = items_[order_[at].second];
        run_.clear();
        run_.push_back(first.instance);
        size_t next = at + 1;
        // An item whose shader is not instanced stays a run of one.
        while (first.instanced && next < order_.size()) {
            const DrawItem& item = items_[order_[next].second];
            if (item.mesh != first.mesh || item.material != first.material) break;
            run_.push_back(item.instance);
            ++next;
        }
        backend.draw({first.mesh, first.material, first.instance.model, run_});
        at = next;
    }
}
