#include "content/main_final/art_dressing.h"

#include "content/main_final/art_parts.h"
#include "flow/game_controller.h"
#include "level/floor_generator.h"
#include "level/zone_controller.h"
#include "platform/core/scene.h"
#include "platform/math/rotation.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader.h"
#include "platform/render/vignette.h"
#include "util/effects/test.h"

namespace {
constexpr const char* kWaterShader = "Daub/Water";

// Soft ripples across the water, in world units so that every zone's plane matches; their
// tiling is the material's "tilingFactor", which the water's Test doubles, and none at 0.
constexpr const char* kWaterVertex = R"(
out vec3 v_normal;
out vec4 v_color;
out vec2 v_ground;

void main() {
    v_normal = instanceWorldNormal();
    v_color = a_color * i_color;
    v_ground = (i_model * vec4(a_position, 1.0)).xz;
    gl_Position = instanceClipPosition();
}
)";

constexpr const char* kWaterFragment = R"(
in vec3 v_normal;
in vec4 v_color;
in vec2 v_ground;

uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambientColor;
uniform float tilingFactor;

out vec4 fragColor;

void main() {
    float ripple = 0.5 + 0.5 * sin((v_ground.x + 0.6 * v_ground.y) * 0.9 * tilingFactor);
    vec3 albedo = v_color.rgb * (1.0 + 0.05 * ripple * step(0.001, tilingFactor));
    float diffuse = max(dot(normalize(v_normal), -u_lightDirection), 0.0);
    fragColor = vec4(albedo * (u_ambientColor + u_lightColor * diffuse), 1.0);
}
)";

std::shared_ptr<Material> waterMaterial(const char* hex) {
    if (!Shaders::find(kWaterShader)) {
        ShaderSource water{kWaterShader, kWaterVertex, kWaterFragment};
        water.instanced = true;
        Shaders::add(std::move(water));
    }
    auto material = std::make_shared<Material>(kWaterShader);
    material->setColor(Color::fromHex(hex));
    return material;
}

// Below the tiles (their bottoms are at -0.1), so the ground sheet 0.2 above it stays under them.
constexpr float kFloorHeight = -0.4f;

// Corners by index: far-left, far-right, near-left, near-right; FloorGenerator moves them.
std::shared_ptr<Mesh> groundSheet() {
    auto mesh = std::make_shared<Mesh>("GroundSheet");
    mesh->setVertices({{-1, 0, 1}, {1, 0, 1}, {-1, 0, -1}, {1, 0, -1}});
    // One upward normal per corner serves both windings, so the sheet is lit as if facing up from
    // either side.
    mesh->setNormals(std::vector<Vec3>(4, Vec3(0.0f, 1.0f, 0.0f)));
    mesh->setUvs({{0, 1}, {1, 1}, {0, 0}, {1, 0}});
    mesh->setIndices({0, 2, 1, 1, 2, 3, 0, 1, 2, 1, 3, 2});  // both faces, whatever the view
    return mesh;
}

void addLight(Scene& scene) {
    Node& sun = scene.createNode("Light");
    sun.setRotation(math::lookRotation({0.3f, -1.0f, 0.4f}));
    auto& light = sun.addComponent<Light>();
    light.intensity = 0.35f;
    // The ambient light is strong beside the sun's 0.35, so faces turned away from the sun keep
    // much of their colour.
    light.ambientColor = Color(0.72f, 0.71f, 0.73f);
}

// Wide soft planes far under the board, one tint per band of ten levels.
std::vector<Ref<Node>> addZones(Scene& scene) {
    std::vector<Ref<Node>> zones;
    const auto plane = MeshBuilder::box({80.0f, 0.1f, 80.0f});
    for (const char* tint : {"#F3E9DF", "#E9EEF3", "#EEF2E6", "#F4E8EC"}) {
        Node& zone = scene.createNode("Zone");
        zone.setPosition({0.0f, -2.0f, -6.0f});
        addRenderer(zone, plane, litMaterial(tint));
        zone.setActive(false);
        zones.emplace_back(zone);
    }
    return zones;
}

// The bonus level is played on the hard slot's water: a warm gold tells it apart, and a gold
// vignette, off on every other level, rims the screen.
void addBonusLook(Scene& scene, GameController& game, MeshRenderer& water) {
    game.floorMeshRenderer = water;
    game.floorBonusMaterial = waterMaterial("#F2DDA4");
    auto& vignette = scene.createNode("BonusVignette").addComponent<Vignette>();
    vignette.color = Color::fromHex("#C98F1E");
    vignette.setEnabled(false);
    game.volume = vignette;
}
}  // namespace

FloorGenerator& addLevelDressing(Scene& scene, GameController& game) {
    addLight(scene);
    Node& holder = scene.createNode("Floor");
    Node& ground = scene.createNode("GroundSheet");
    auto& sheet = addRenderer(ground, groundSheet(), litMaterial("#FFFDF9"));
    Node& lowGround = scene.createNode("LowGround");
    auto& lowMaterial = addRenderer(lowGround, nullptr, litMaterial("#F8F1E8"));
    lowMaterial.setEnabled(false);

    Node& node = scene.createNode("FloorGenerator");
    node.setPosition({0.0f, kFloorHeight, 0.0f});
    auto& floor = node.addComponent<FloorGenerator>();
    floor.parent = holder;
    floor.groundMF = sheet;
    floor.lowGroundMeshRenderer = lowMaterial;
    const auto piece = MeshBuilder::roundedBox({1.0f, 0.2f, 1.0f}, 0.06f, 2);
    floor.floorPrefab = [piece](Node& parent) -> Node& {
        Node& made = parent.createChild("FloorPiece");
        addRenderer(made.createChild("Mesh"), piece, nullptr);
        return made;
    };

    Node& water = scene.createNode("Water");
    water.setPosition({0.0f, kFloorHeight, -6.0f});
    addBonusLook(scene, game, addRenderer(water, MeshBuilder::box({40.0f, 0.05f, 40.0f}), nullptr));
    water.addComponent<Test>();
    water.setActive(false);
    auto& zones = scene.createNode("Zones").addComponent<ZoneController>();
    zones.ACTIVE = true;
    zones.zones = addZones(scene);
    for (const char* hex : {"#A9D8E6", "#9FCFE0", "#B2DDD5", "#B8D3EA"})
        zones.waterMats.push_back(waterMaterial(hex));
    zones.floor = holder;
    zones.water = water;
    return floor;
}
