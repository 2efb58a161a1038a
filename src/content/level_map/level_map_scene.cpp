// The level map. Sections: looks, one block, the path, the cameras, the canvas, the scene.
#include "content/level_map/level_map_scene.h"

#include <cmath>

#include "content/ui_parts.h"
#include "flow/level_selection_block.h"
#include "flow/level_selection_block_manager.h"
#include "flow/level_selection_camera_controller.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/virtual_camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace {

// --- looks ----------------------------------------------------------------------------------

constexpr float kMinTravelSeconds = 0.0f;
constexpr float kMaxTravelSeconds = 5.0f;
// Distance along z between neighbouring blocks. Outlines are 2.1 deep, so 0.5 stays free between
// two of them.
constexpr float kBlockSpacing = 2.6f;

// Meshes and materials made once and shared by all the blocks of the page. The renderers take
// shared pointers, so this struct need not outlive the building of the scene.
struct MapLooks {
    std::shared_ptr<Mesh> block = MeshBuilder::roundedBox({1.6f, 0.5f, 1.6f}, 0.22f);
    std::shared_ptr<Mesh> outline = MeshBuilder::roundedBox({2.1f, 0.2f, 2.1f}, 0.3f);
    std::shared_ptr<Mesh> arrow = MeshBuilder::roundedBox({0.55f, 0.3f, 0.55f}, 0.08f);
    // One unit long in z, so that a stroke's z scale is its length.
    std::shared_ptr<Mesh> tickBar = MeshBuilder::roundedBox({0.18f, 0.12f, 1.0f}, 0.06f);
    std::shared_ptr<Material> tickMat = lit(Color::white());
    std::shared_ptr<Mesh> ground = MeshBuilder::box({200.0f, 0.1f, 200.0f});
    std::vector<std::shared_ptr<Material>> blocks;
    std::shared_ptr<Material> outlineMat = lit(ui::kInk.withAlpha(1.0f));
    std::shared_ptr<Material> arrowMat = lit(Color::fromHex("#FF8FA3"));
    std::shared_ptr<Material> groundMat = lit(ui::kBackground);

    MapLooks() {
        for (const Color& pastel : ui::kPastels) blocks.push_back(lit(pastel));
    }
    // Static, because the member initialisers above call it before the constructor's body runs.
    static std::shared_ptr<Material> lit(Color color) {
        auto material = std::make_shared<Material>("Lit");
        material->setColor(color);
        return material;
    }
};

void addRenderer(Node& node, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    auto& renderer = node.addComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.setSharedMaterial(std::move(material));
}

// Lies flat, read from the camera above: a viewer reads text looking along its +z, which here
// points down, as the camera looks.
TextMesh& flatText(Node& parent, const char* name, const char* words, float size, Color color) {
    Node& node = parent.createChild(name);
    node.setLocalPosition({0.0f, 0.55f, 0.0f});
    // Set as a world rotation, not a local one, with +z as up, so the top of the text points up
    // the path.
    node.setRotation(math::lookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    auto& text = node.addComponent<TextMesh>();
    text.text = words;
    text.fontSize = size;
    text.color = color;
    return text;
}

// --- one block ------------------------------------------------------------------------------

// A check mark of two bars, short stroke then long, on the block's top.
Node& addTick(Node& block, const MapLooks& looks) {
    Node& tick = block.createChild("Tick");
    tick.setLocalPosition({0.0f, 0.3f, 0.0f});
    // The short bar runs from about (-0.35, 0.20) to (-0.03, -0.12) in x and z, and the long one
    // from about (-0.06, -0.11) to (0.50, 0.45). Their ends overlap near the mark's corner, so a
    // change to a length or direction needs a new centre too.
    const struct {
        Vec3 at;
        Vec3 direction;
        float length;
    } strokes[] = {{{-0.19f, 0.0f, 0.04f}, {1.0f, 0.0f, -1.0f}, 0.45f},
                   {{0.22f, 0.0f, 0.17f}, {1.0f, 0.0f, 1.0f}, 0.8f}};
    for (const auto& stroke : strokes) {
        Node& bar = tick.createChild("Stroke");
        bar.setLocalPosition(stroke.at);
        bar.setLocalRotation(math::lookRotation(stroke.direction));
        bar.setLocalScale({1.0f, 1.0f, stroke.length});
        addRenderer(bar, looks.tickBar, looks.tickMat);
    }
    return tick;
}

// Builds the parts of block k as children of one root and hands each to the LevelSelectionBlock,
// which holds them by reference. The position is in world space.
LevelSelectionBlock& makeBlock(Node& parent, const MapLooks& looks, int k, Vec3 at) {
    Node& root = parent.createChild("LevelBlock");
    root.setPosition(at);
    // Colours repeat in order along the path; the modulo keeps the index inside the list for any k
    // from zero up.
    addRenderer(root, looks.block, looks.blocks[static_cast<size_t>(k) % looks.blocks.size()]);
    auto& block = root.addComponent<LevelSelectionBlock>();
    // The text starts empty; only its size and colour are settled here.
    TextMesh& number = flatText(root, "Number", "", LevelSelectionBlock::kLabelSize, ui::kInk);
    block.levelNumText = number;
    block.levelNumGO = number.node();
    block.tickGO = addTick(root, looks);
    // A diamond on the path's outer side, pointing at the block.
    Node& arrow = root.createChild("Arrow");
    // Even blocks have the arrow on the left, odd ones on the right, 1.45 from the centre and so
    // clear of the outline's half width of 1.05.
    arrow.setLocalPosition({k % 2 == 0 ? -1.45f : 1.45f, 0.4f, 0.0f});
    // The 45 degree turn about the vertical makes the square mesh a diamond.
    arrow.setLocalRotation(math::lookRotation({1.0f, 0.0f, 1.0f}));
    addRenderer(arrow, looks.arrow, looks.arrowMat);
    block.arrowGO = arrow;
    Node& outline = root.createChild("Outline");
    // Lower and wider than the block, so that it shows as a rim 0.25 wide around it when switched
    // on.
    outline.setLocalPosition({0.0f, -0.1f, 0.0f});
    addRenderer(outline, looks.outline, looks.outlineMat);
    block.selectionOutline = outline;
    outline.setActive(false);
    // Only the look of the line is set here, not its points.
    auto& line = root.addComponent<LineRenderer>();
    line.startWidth = line.endWidth = 0.25f;
    line.startColor = line.endColor = ui::kInk.withAlpha(0.35f);
    block.lineRenderer = line;
    return block;
}

// --- the path -------------------------------------------------------------------------------

// The path winds up the screen, away from the player, swinging left and right.
Vec3 pathPoint(int k) {
    // The step is 0.9 radians per block, so a full swing takes about seven blocks. Block 1 lies at
    // x 1.72, z 2.6 and block 4 at x -0.97, z 10.4.
    const float swing = 2.2f * std::sin(static_cast<float>(k) * 0.9f);
    return {swing, 0.0f, static_cast<float>(k) * kBlockSpacing};
}

// --- the cameras ----------------------------------------------------------------------------

Vec3 cameraOffset() {
    // Both virtual cameras use this one offset, so going from one to the other does not change the
    // viewing height or distance.
    return {0.0f, 14.0f, -9.0f};
}

// Creates the real camera with its brain and the two virtual cameras, and returns the moving one
// for the manager to use. The first block must exist already, as the opening camera follows it.
Node& addCameras(Scene& scene, Node& firstBlock) {
    Node& eye = scene.createNode("Main Camera");
    eye.tag = "MainCamera";
    auto& camera = eye.addComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 9.0f;
    camera.clearColor = ui::kBackground;
    eye.addComponent<CameraBrain>();
    eye.addComponent<LevelSelectionCameraController>();

    // Where the map opens: over the first block of the page.
    Node& opening = scene.createNode("OpeningCam");
    auto& still = opening.addComponent<VirtualCamera>();
    still.priority = 1;
    still.follow = firstBlock;
    still.lookAt = firstBlock;
    still.followOffset = cameraOffset();
    still.controlsLens = true;
    // The lens size of 9 is the same for the main camera and both virtual ones, so the travel does
    // not zoom.
    still.orthographicSize = 9.0f;

    Node& moving = scene.createNode("MovingCam");
    auto& travel = moving.addComponent<VirtualCamera>();
    // Outranks the opening camera, 10 against 1, but has no target yet and starts inactive, so the
    // opening view holds until this node is switched on.
    travel.priority = 10;
    travel.followOffset = cameraOffset();
    travel.controlsLens = true;
    travel.orthographicSize = 9.0f;
    moving.setActive(false);
    return moving;
}

// --- the canvas -----------------------------------------------------------------------------

struct Panels {
    // Plain pointers to nodes that belong to the scene, used only to hand them from addCanvas to
    // the scene's builder.
    Node* moveCam = nullptr;
    Node* loadNewLevel = nullptr;
    Button* play = nullptr;
};

Panels addCanvas(Scene& scene) {
    Node& root = scene.createNode("Canvas");
    // By the screen's density, so that Play keeps its size on a phone on its side.
    root.addComponent<Canvas>().scaling = Canvas::Scaling::ByDensity;
    // The anchors span the full width at the top, so the width of -60 means 60 less than the
    // parent's, 30 on each side.
    Node& moveCam = uiNode(root, "MoveCamPanel", {{0, 1}, {1, 1}, {0.5f, 1}, {-60, 220}, {0, -80}});
    label(moveCam, "Your road", 110, ui::kInk, TextAlignment::Center);

    Node& panel = uiNode(root, "LoadNewLevelPanel", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 520}, {0, 0}});
    Node& play = uiNode(panel, "Play", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {640, 200}, {0, 180}});
    play.addComponent<Image>().color = ui::kPastels[0];
    Node& caption = uiNode(play, "Caption", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    label(caption, "Play", 100, Color::white(), TextAlignment::Center);
    // The Play button is a child of this panel, so it stays hidden with it until the panel is
    // switched on.
    panel.setActive(false);
    // The order must match the fields of Panels, since the first two have the same type and a swap
    // would still compile.
    return {&moveCam, &panel, &play.addComponent<Button>()};
}

// Starts the travel once the map has started (the manager's Init ran at its creation).
class LevelMapOpening : public Component {
public:
    Ref<LevelSelectionBlockManager> manager;
    void start() override {
        if (manager) manager->StartMove();
    }
};

}  // namespace

// Wires the map from the bottom up: blocks before cameras, cameras before the search for their
// brain, and the component that starts the travel at the very end.
void buildLevelMapScene(Scene& scene) {
    MapLooks looks;
    Node& ground = scene.createNode("Ground");
    ground.setPosition({0.0f, -0.3f, 0.0f});
    addRenderer(ground, looks.ground, looks.groundMat);

    Node& path = scene.createNode("Blocks");
    Node& manager = scene.createNode("LevelSelectionBlockManager");
    auto& blocks = manager.addComponent<LevelSelectionBlockManager>();
    // The index in the list is the block's place on the path, with the first block nearest the
    // player. The line after the loop takes front(), so a page needs at least one block.
    for (int k = 0; k < LevelSelectionBlockManager::kBlocksPerPage; ++k)
        blocks.blocks.emplace_back(makeBlock(path, looks, k, pathPoint(k)));
    blocks.movingCam = addCameras(scene, blocks.blocks.front()->node());
    // Finds the brain that addCameras has just put on the main camera, so it cannot move above
    // that call.
    blocks.cameraBrain = scene.findComponent<CameraBrain>(true);
    blocks.minTimeCamBlend = kMinTravelSeconds;
    blocks.maxTimeCamBlend = kMaxTravelSeconds;
    const Panels panels = addCanvas(scene);
    blocks.moveCamPanel = *panels.moveCam;
    blocks.loadNewLevelPanel = *panels.loadNewLevel;
    // The listener keeps its own copy of this reference and tests it at each click, so a click
    // after the manager is gone does nothing.
    Ref<LevelSelectionBlockManager> owner(blocks);
    panels.play->onClick.addListener(blocks, [owner] {
        if (owner) owner->LoadMainScene();
    });
    // Added after every reference above is set, because its start calls StartMove on the manager.
    manager.addComponent<LevelMapOpening>().manager = blocks;
}
