#pragma once
// DrawList: what one camera draws this time, collected from the renderers, sorted by an integer
// key (queue, program, material, mesh; transparent queues 2500 and up back to front) and drawn in
// runs: items next to each other that share a mesh and a material of an instanced shader are one
// instanced draw.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/types.h"
#include "platform/render/render_backend.h"

class Material;
class Mesh;

// A renderer's own values of the properties its shader takes per instance.
struct MaterialOverrides {
    std::optional<Color> color;
    std::vector<std::pair<std::string, float>> floats;
    bool empty() const { return !color && floats.empty(); }
};

// The per-instance values of a draw of `material`: the overrides where given, else the
// material's own.
InstanceData instanceOf(const Material& material, const Mat4& model,
                        const MaterialOverrides* overrides = nullptr);

struct DrawItem {
    uint64_t key;
    const Mesh* mesh;
    const Material* material;
    bool instanced;
    InstanceData instance;
};

class DrawList {
public:
    static constexpr int kTransparentQueue = 2500;

    Vec3 cameraPosition{0.0f};
    Vec3 cameraForward{0.0f, 0.0f, -1.0f};
    Vec3 cameraUp{0.0f, 1.0f, 0.0f};
    Vec3 cameraRight() const;

    // Meshes or materials that are missing or empty are skipped.
    void add(const Mesh* mesh, const Material* material, const Mat4& model,
             const MaterialOverrides* overrides = nullptr);
    void sort();
    void clear() { items_.clear(); }
    const std::vector<DrawItem>& items() const { return items_; }
    // Draws the sorted items, one call for each run that can share a draw.
    void draw(RenderBackend& backend);

private:
    std::vector<DrawItem> items_;
    std::vector<std::pair<uint64_t, uint32_t>> order_;  // key, item
    std::vector<InstanceData> run_;
};
