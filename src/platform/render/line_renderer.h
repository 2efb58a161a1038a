#pragma once
// LineRenderer: a ribbon through its points that faces the camera, its width and colour blended
// from start to end along its length. Points are world positions, or local to the node without
// useWorldSpace.
#include <vector>

#include "platform/render/color.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPosition(int index, Vec3 position);

    void awake() override;
    void collect(DrawList& list) override;

private:
    Mesh mesh_{"Line"};
};
