/*
 * Puts a thin trigger box and two hidden floor decals, one small and one big, at each of a block's
 * four faces. makeSplatterLooks names the physics layer and draws the splash textures once;
 * addSplatters then gives the same meshes and materials to each block it is called for.
 * PathBlockSplatter receives the renderers, material lists and curves of its own face.
 */
#include "content/main_final/art_splatters.h"

#include <cmath>

#include "content/main_final/art_parts.h"
#include "painting/path_block_splatter.h"
#include "platform/math/rotation.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/render/mesh_builder.h"

// A layer of their own keeps the splash triggers out of the sponges' wall probes and the
// free-draw ground picks.
constexpr int kSplatterLayer = 4;

struct SplatterLooks {
    std::shared_ptr<Mesh> small = MeshBuilder::quad({0.7f, 0.7f});
    std::shared_ptr<Mesh> big = MeshBuilder::quad({1.0f, 1.0f});
    std::vector<std::shared_ptr<Material>> smallMaterials;
    std::vector<std::shared_ptr<Material>> bigMaterials;
};

namespace {
// A blob with `lobes` bumps and a few droplets around it, white so the paint colours it.
std::shared_ptr<Material> splash(int lobes, float phase) {
    constexpr int kSize = 64;
    auto texture = std::make_shared<Texture>(kSize, kSize, "Splash");
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            // Sampled at pixel centres, so x runs evenly from -0.984 to 0.984 and the picture is
            // centred.
            const float x = (px + 0.5f) / kSize * 2.0f - 1.0f;
            const float y = (py + 0.5f) / kSize * 2.0f - 1.0f;
            const float angle = std::atan2(y, x);
            // The edge swings between 0.43 and 0.67. `lobes` has to be a whole number: the angle
            // jumps from pi to -pi on the left side, and only whole waves meet there without a
            // step.
            const float reach = 0.55f + 0.12f * std::sin(lobes * angle + phase);
            const float r = std::sqrt(x * x + y * y);
            const float dropX = 0.8f * std::cos(phase), dropY = 0.8f * std::sin(phase);
            // The droplet lies 0.8 from the centre with radius 0.1, so it covers 0.7 to 0.9: apart
            // from the blob, inside the picture.
            const bool drop = (x - dropX) * (x - dropX) + (y - dropY) * (y - dropY) < 0.01f;
            texture->setPixel(px, py, r < reach || drop ? Color::white() : Color::clear());
        }
    auto material = std::make_shared<Material>("Unlit/Transparent", "Splash");
    material->setTexture("_MainTex", texture);
    material->renderQueue = 3000;
    return material;
}

// Faces by direction code (Left, Up, Right, Down): the outward normal on the floor.
constexpr Vec3 kFaceNormals[] = {{-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}};
}  // namespace

std::shared_ptr<const SplatterLooks> makeSplatterLooks() {
    Layers::define(kSplatterLayer, "Splatter");
    auto looks = std::make_shared<SplatterLooks>();
    looks->smallMaterials = {splash(5, 0.4f), splash(7, 2.1f)};
    looks->bigMaterials = {splash(6, 1.3f), splash(9, 4.0f)};
    return looks;
}

void addSplatters(Node& block, const SplatterLooks& looks) {
    for (int face = 0; face < 4; ++face) {
        const Vec3 normal = kFaceNormals[face];
        Node& node = block.createChild("Splatter");
        node.layer = kSplatterLayer;
        // With the 0.1 thickness set below, the trigger reaches from 0.5 to 0.6 out from the
        // block's origin. Its 0.9 length stops short of the corners, so neighbouring faces'
        // triggers do not overlap.
        node.setLocalPosition(normal * 0.55f);
        auto& trigger = node.addComponent<BoxCollider>();
        trigger.isTrigger = true;
        trigger.center = Vec3(0.0f, 0.25f, 0.0f);
        trigger.size = normal.x != 0.0f ? Vec3(0.1f, 0.5f, 0.9f) : Vec3(0.9f, 0.5f, 0.1f);
        Node& root = node.createChild("Decals");
        root.setLocalPosition(normal * 0.2f + Vec3(0.0f, 0.12f, 0.0f));  // over tile and pattern
        // Forward points down and up points back at the block, so the decal lies flat and turns
        // with its face.
        root.setLocalRotation(math::lookRotation({0.0f, -1.0f, 0.0f}, -normal));
        auto& splatter = node.addComponent<PathBlockSplatter>();
        // The loop index serves as both direction code and index into kFaceNormals, so the two
        // orders must stay the same: 0 is Left, with normal -x.
        splatter._direction = static_cast<PathBlockSplatter::Direction>(face);
        // Both renderers start with no material and are switched off below, so a new block shows
        // no splash.
        splatter._meshRendererSmall = addRenderer(root.createChild("Small"), looks.small, nullptr);
        splatter._meshRendererBig = addRenderer(root.createChild("Big"), looks.big, nullptr);
        splatter._meshRendererSmall->setEnabled(false);
        splatter._meshRendererBig->setEnabled(false);
        splatter.splatterMatsSmall = looks.smallMaterials;
        splatter.splatterMatsBig = looks.bigMaterials;
        splatter._animationCurve = AnimationCurve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f);
        splatter._animationCurveScalingUp = AnimationCurve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f);
    }
}
