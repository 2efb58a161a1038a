/*
 * Two inline helpers for building art: one makes a new lit material from a hex colour on each
 * call, the other adds a renderer to a node and fills in its mesh and material.
 */
#pragma once
// Small pieces the game scene's art is put together from.
#include <memory>

#include "platform/core/node.h"
#include "platform/render/mesh_renderer.h"

inline std::shared_ptr<Material> litMaterial(const char* hex) {
    auto material = std::make_shared<Material>("Lit");
    material->setColor(Color::fromHex(hex));
    return material;
}

inline MeshRenderer& addRenderer(Node& node, std::shared_ptr<Mesh> mesh,
                                 std::shared_ptr<Material> material) {
    auto& renderer = node.addComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.setSharedMaterial(std::move(material));
    return renderer;
}
