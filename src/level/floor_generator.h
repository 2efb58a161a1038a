#pragma once
// FloorGenerator: low floor pieces in a one-cell frame around the grid and under its border
// cells, and a ground sheet stretched to the frame's outer corners. The hard slot has water
// instead, so there both are hidden.
#include "core/int_grid.h"
#include "platform/core/component.h"
#include "platform/core/node_template.h"

class MeshRenderer;

class FloorGenerator : public Component {
public:
    // The ground sheet's corners by vertex index.
    enum Corner { FarLeft = 0, FarRight = 1, NearLeft = 2, NearRight = 3 };
    static constexpr float kGroundLift = 0.2f;

    NodeTemplate floorPrefab;  // one cell; its first child carries the renderer
    Ref<Node> parent;
    Ref<MeshRenderer> groundMF;  // four vertices, its node at the world origin
    Ref<MeshRenderer> lowGroundMeshRenderer;
    Ref<Node> tmp;

    void awake() override;
    void Generate(const IntGrid& level, float blockSize);

private:
    // At the offset (x right, z toward the far edge) from this node.
    void placePiece(Vec3 offset);
    void moveCorner(Corner corner, Vec3 offset);
};
