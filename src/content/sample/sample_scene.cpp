// The sample scene. Sections: colours and textures, the world, the UI.
#include "content/sample/sample_scene.h"

#include <cmath>
#include <vector>

#include "content/ui_parts.h"
#include "platform/core/time.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/render/vignette.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// --- colours and textures ---------------------------------------------------------------------

using ui::kBackground;
using ui::kFloor;
using ui::kInk;
using ui::kPastels;

// Makes a new material on each call, so blocks that should share one must keep the pointer, as
// addBoard does with its list.
std::shared_ptr<Material> litMaterial(Color color) {
    auto material = std::make_shared<Material>("Lit");
    material->setColor(color);
    return material;
}

// A round stamp: rings of colour whose alpha fades toward the rim, clear outside.
std::shared_ptr<Texture> stampTexture() {
    constexpr int kSize = 128;
    auto texture = std::make_shared<Texture>(kSize, kSize, "stamp");
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The half pixel samples each pixel at its centre and keeps the stamp symmetric: x = 0
            // gives -0.496 and x = 127 gives +0.496.
            const float dx = (x + 0.5f) / kSize - 0.5f, dy = (y + 0.5f) / kSize - 0.5f;
            // Doubled so that 1 falls at the middle of an edge; the corners reach about 1.4.
            const float r = std::sqrt(dx * dx + dy * dy) * 2.0f;
            // Rings are 0.2 wide: r = 0.5 gives 2.5, so colour 2. In the corners r * 5 reaches 7,
            // which the modulo brings back below 5.
            const Color ring = kPastels[static_cast<int>(r * 5.0f) % 5];
            // Alpha falls from 1 at the centre to 0.3 just inside the rim, then drops to 0, which
            // hides the wrapped colours of the corners.
            texture->setPixel(x, y, ring.withAlpha(r < 1.0f ? 1.0f - r * r * 0.7f : 0.0f));
        }
    }
    return texture;
}

// --- the world ----------------------------------------------------------------------------------

// Waves the strip's vertices every frame: a mesh whose vertices change all the time.
class StripWave : public Component {
public:
    // The same mesh object the strip's renderer draws, so what update() writes here is what is
    // shown.
    std::shared_ptr<Mesh> mesh;

    void start() override {
        // The resting shape is copied once. Each frame offsets these heights, not last frame's, so
        // the wave cannot build up or drift.
        if (mesh) rest_ = mesh->vertices();
    }
    void update() override {
        if (!mesh) return;
        auto& vertices = mesh->verticesForWriting();
        const float t = Time::time();
        // The second bound covers a mesh set after start(): rest_ is then empty and the vertices
        // stay as they are. One wave spans 2 * pi / 2.5, about 2.5 units of local z.
        for (size_t i = 0; i < vertices.size() && i < rest_.size(); ++i)
            vertices[i].y = rest_[i].y + 0.08f * std::sin(rest_[i].z * 2.5f + t * 3.0f);
    }

private:
    std::vector<Vec3> rest_;
};

void addCamera(Scene& scene) {
    Node& eye = scene.createNode("Main Camera");
    eye.tag = "MainCamera";
    // addEffects repeats this position as a literal to turn the stamp and the title, so moving the
    // camera means changing it there too.
    eye.setPosition({0.0f, 10.0f, 7.5f});
    // Target minus position gives the view direction, so the position has to be set first.
    eye.setRotation(math::lookRotation(Vec3(0.0f, -0.1f, -0.6f) - eye.position()));
    auto& camera = eye.addComponent<Camera>();
    camera.fieldOfView = 55.0f;
    camera.clearColor = kBackground;
    auto& vignette = eye.addComponent<Vignette>();
    vignette.intensity = 0.35f;
    vignette.smoothness = 0.7f;
    vignette.color = Color::fromHex("#6B5B73");

    Node& sun = scene.createNode("Light");
    sun.setRotation(math::lookRotation({0.35f, -1.0f, -0.45f}));
    auto& light = sun.addComponent<Light>();
    light.intensity = 0.65f;
    light.ambientColor = Color(0.5f, 0.48f, 0.52f);
}

void addBoard(Scene& scene) {
    Node& floor = scene.createNode("Floor");
    // Half of the 0.3 thickness below zero puts the floor's top at y = 0, the height the blocks
    // stand on.
    floor.setPosition({0.0f, -0.15f, 0.0f});
    auto& floorRenderer = floor.addComponent<MeshRenderer>();
    floorRenderer.mesh = MeshBuilder::roundedBox({6.4f, 0.3f, 8.4f}, 0.12f, 4);
    floorRenderer.setSharedMaterial(litMaterial(kFloor));

    // Two meshes and one material per pastel serve all 35 blocks, so a change to one of them shows
    // on every block that uses it.
    auto tile = MeshBuilder::roundedBox({0.9f, 0.22f, 0.9f}, 0.1f, 4);
    auto wall = MeshBuilder::roundedBox({0.9f, 0.7f, 0.9f}, 0.16f, 4);
    std::vector<std::shared_ptr<Material>> materials;
    for (const Color& c : kPastels) materials.push_back(litMaterial(c));
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            const bool isWall = (row == 1 && column == 3) || (row == 4 && column == 1);
            Node& block = scene.createNode("Block");
            // Each height is half the block's own (0.7 / 2 and 0.22 / 2), so tiles and walls both
            // rest on y = 0. Blocks 0.9 wide on a pitch of 1 leave gaps of 0.1. Rows run from z =
            // -3.5 to 2.5, which keeps the front clear for the strip at 3.3.
            block.setPosition({column - 2.0f, isWall ? 0.35f : 0.11f, row - 3.5f});
            auto& renderer = block.addComponent<MeshRenderer>();
            renderer.mesh = isWall ? wall : tile;
            // One column along shifts the colour by 1 and one row down by 2, so no two neighbours
            // match, even diagonally: row 1, column 0 takes colour 2, while the blocks above it
            // and above to its right take 0 and 1.
            renderer.setSharedMaterial(materials[static_cast<size_t>(row * 2 + column) % 5]);
        }
    }
}

void addEffects(Scene& scene) {
    // A strip of vertex colours across the front of the board, waving.
    Node& strip = scene.createNode("Strip");
    // The x of -2.6 is half the 5.2 passed to the mesh below; change both together to keep the
    // strip centred across the board.
    strip.setPosition({-2.6f, 0.3f, 3.3f});
    strip.setRotation(math::lookRotation({1.0f, 0.0f, 0.0f}));
    auto& stripRenderer = strip.addComponent<MeshRenderer>();
    stripRenderer.mesh = MeshBuilder::strip(0.5f, 5.2f, 80);
    // StripWave rewrites these vertices every frame, so the mesh is marked as changing.
    stripRenderer.mesh->markDynamic();
    // Colours are matched to vertices by index, so they are built in the order of the uvs, one for
    // each. The v coordinate blends the first pastel into the second, and u raises the brightness
    // from 85% to 100%.
    std::vector<Color> colors;
    for (const Vec2& uv : stripRenderer.mesh->uvs())
        colors.push_back(lerp(kPastels[0], kPastels[1], uv.y) * (0.85f + 0.15f * uv.x));
    stripRenderer.mesh->setColors(std::move(colors));
    auto stripMaterial = std::make_shared<Material>("Lit");
    stripRenderer.setSharedMaterial(stripMaterial);
    strip.addComponent<StripWave>().mesh = stripRenderer.mesh;

    // A textured quad with alpha, turned toward the camera.
    Node& stamp = scene.createNode("Stamp");
    stamp.setPosition({1.6f, 1.6f, 1.2f});
    // Position minus camera points away from the camera, the reverse of the title's direction
    // below. Swapping the terms would turn the quad's other side to the view.
    stamp.setRotation(math::lookRotation(stamp.position() - Vec3(0.0f, 10.0f, 7.5f)));
    auto& stampRenderer = stamp.addComponent<MeshRenderer>();
    stampRenderer.mesh = MeshBuilder::quad({1.6f, 1.6f});
    auto stampMaterial = std::make_shared<Material>("Unlit/Transparent");
    stampMaterial->setTexture("_MainTex", stampTexture());
    stampMaterial->renderQueue = 3000;
    stampRenderer.setSharedMaterial(stampMaterial);

    Node& fountain = scene.createNode("Particles");
    fountain.setPosition({-1.0f, 0.3f, 1.5f});
    fountain.setRotation(math::lookRotation({0.0f, 1.0f, 0.0f}));
    auto& particles = fountain.addComponent<ParticleSystem>();
    // Rate times lifetime gives the load: once the flow is steady, between 90 * 1.0 = 90 and 90 *
    // 1.6 = 144 particles are alive.
    particles.emissionRate = 90.0f;
    particles.startLifetime = {1.0f, 1.6f};
    particles.startSpeed = {2.5f, 4.0f};
    particles.startSize = {0.18f, 0.32f};
    particles.shapeAngle = 25.0f;
    particles.gravityModifier = 0.45f;
    particles.startColor = {Color::fromHex("#FF6F9C"), Color::fromHex("#FFC93C")};

    Node& title = scene.createNode("Title");
    title.setPosition({0.0f, 1.2f, -4.6f});
    title.setRotation(math::lookRotation(Vec3(0.0f, 10.0f, 7.5f) - title.position()));
    auto& text = title.addComponent<TextMesh>();
    text.text = "daub";
    text.fontSize = 1.6f;
    text.color = kInk;
}

// --- the UI -------------------------------------------------------------------------------------

void addUi(Scene& scene) {
    Node& root = scene.createNode("Canvas");
    root.addComponent<Canvas>();

    Node& bar = uiNode(root, "Top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {-60, 200}, {0, -60}});
    bar.addComponent<Image>().color = Color(1, 1, 1, 0.75f);
    Node& level = uiNode(bar, "Level", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-80, 0}, {0, 0}});
    label(level, "Level 12", 88, kInk, TextAlignment::Center);
    // Has the same layout values as the level label, so both cover the same area of the bar; only
    // the alignment keeps the two texts apart.
    Node& coins = uiNode(bar, "Coins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-80, 0}, {0, 0}});
    label(coins, "250", 72, kInk, TextAlignment::Right);

    Node& play = uiNode(root, "Play", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {620, 190}, {0, 150}});
    play.addComponent<Image>().color = kPastels[0];
    play.addComponent<Button>();
    Node& caption = uiNode(play, "Caption", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    label(caption, "Play", 96, Color::white(), TextAlignment::Center);

    Node& hint = uiNode(root, "Hint", {{0, 0}, {1, 0}, {0.5f, 0}, {-120, 120}, {0, 380}});
    label(hint, "Swipe a sponge to paint the floor", 56, kInk.withAlpha(0.8f),
          TextAlignment::Center);
}

}  // namespace

// The parts hand nothing to each other, so their order only decides the order in which the nodes
// are created.
void buildSampleScene(Scene& scene) {
    addCamera(scene);
    addBoard(scene);
    addEffects(scene);
    addUi(scene);
}

void registerSampleScene(SceneManager& scenes) {
    scenes.registerScene(kSampleSceneName, buildSampleScene);
}
