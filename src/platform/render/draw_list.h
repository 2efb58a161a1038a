#pragma once
// DrawList: what one camera draws this time, collected from the renderers and sorted: opaque
// queues grouped by shader and material, transparent ones (queue 2500 and up) back to front.
#include <vector>

#include "platform/math/types.h"

class Material;
class Mesh;

struct DrawItem {
    const Mesh* mesh;
    const Material* material;
    Mat4 model;
    int queue;
    float distance;  // from the camera, for back-to-front order
};

class DrawList {
public:
    static constexpr int kTransparentQueue = 2500;

    Vec3 cameraPosition{0.0f};
    Vec3 cameraForward{0.0f, 0.0f, -1.0f};
    Vec3 cameraUp{0.0f, 1.0f, 0.0f};
    Vec3 cameraRight() const;

    // Meshes or materials that are missing or empty are skipped.
    void add(const Mesh* mesh, const Material* material, const Mat4& model);
    void sort();
    void clear() { items_.clear(); }
    const std::vector<DrawItem>& items() const { return items_; }

private:
    std::vector<DrawItem> items_;
};
