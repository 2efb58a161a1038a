#pragma once
// The sponge's living look: a soft body that squashes when a slide starts and when it hits a
// wall and leans back while it slides, a scraper, a tail that wags, a paint splash on arrival,
// and the paint-roller strips that peel the old paint off the path.
#include <memory>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/ref.h"
#include "platform/render/deformer.h"

class DrawObject;
class DrawObjectController;
class Material;
class Mesh;

inline constexpr const char* kRollStripShader = "Daub/RollStrip";
// Enough strips that one may still fly while the next slides are laid.
inline constexpr int kRollStripCount = 4;

struct SpongeLooks {
    std::shared_ptr<Mesh> body;
    std::shared_ptr<Mesh> scraper;
    std::shared_ptr<Mesh> tailSegment;
    std::shared_ptr<Mesh> stampLayer;
    std::shared_ptr<Material> unpainted;
    std::shared_ptr<Material> scraperHandle;
    std::shared_ptr<Material> stamp;
};
SpongeLooks makeSpongeLooks(std::shared_ptr<Mesh> stampLayer, std::shared_ptr<Material> stamp);

// Builds the sponge's visible parts under `root` and wires them into its components.
void dressSponge(Node& root, DrawObjectController& controller, DrawObject& drawObject,
                 const SpongeLooks& looks);

// The level's strips, parked out of sight under `parent`.
std::vector<Ref<Node>> addRollStrips(Node& parent, int count);

void addRollStripShader();

// Bends the sponge's body: a springy squash that starts with each slide and each stop, and a
// lean of its top away from where it slides while it moves.
class SpongeSquash : public Deformer {
public:
    static constexpr float kSquash = 0.22f;      // of the height, at the first swing
    static constexpr float kSettleTime = 0.16f;  // seconds for the swing to fall to 1/e
    static constexpr float kSwingRate = 34.0f;   // radians per second
    static constexpr float kLean = 0.12f;        // top offset while sliding, units

    Ref<DrawObjectController> sponge;
    Ref<Node> hatMount;  // rides on the squashed top
    float height = 0.5f;
    float hatRestHeight = 0.26f;

    int dataFlags() const override { return DeformFlags::kVertices; }
    Bend prepare(const Mat4& localToWorld) override;

private:
    float squashNow();

    bool wasMoving_ = false;
    float sinceChange_ = 10.0f;
    float lean_ = 0.0f;
};
