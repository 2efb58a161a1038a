#include "platform/render/draw_list.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

void DrawList::add(const Mesh* mesh, const Material* material, const Mat4& model) {
    if (!mesh || !material || mesh->indices().empty()) return;
    const Vec3 center = Vec3(model * Vec4(mesh->bounds().center, 1.0f));
    items_.push_back({mesh, material, model, material->renderQueue,
                      glm::dot(center - cameraPosition, cameraForward)});
}

Vec3 DrawList::cameraRight() const {
    return glm::normalize(glm::cross(cameraForward, cameraUp));
}

void DrawList::sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue >= kTransparentQueue) return a.distance > b.distance;
        if (a.material->shaderName != b.material->shaderName)
            return a.material->shaderName < b.material->shaderName;
        return a.material < b.material;
    });
}
