/*
 * Adds one draw per material to the list, or none while mesh is unset.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/draw_list.h"

void MeshRenderer::collect(DrawList& list) {
    if (!mesh) return;
    const Mat4& model = node().localToWorld();
    for (const auto& material : sharedMaterials())
        list.add(mesh.get(), material.get(), model, &overrides());
}
