#pragma once
// MeshRenderer: draws its mesh with each of its materials, placed by its node.
#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;

    void collect(DrawList& list) override;
};
