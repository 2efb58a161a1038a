// The game scene "MainFinal". Sections: looks, templates, controllers, the scene.
// Everything is built so that the look can be changed in the templates alone: the controllers
// reach the meshes only through the renderers the templates give them.
#include "content/main_final/main_final_scene.h"

#include "audio/vibrations_controller.h"
#include "content/main_final/art_camera.h"
#include "content/main_final/art_dressing.h"
#include "content/main_final/art_end_flight.h"
#include "content/main_final/art_final_moment.h"
#include "content/main_final/art_notebook.h"
#include "content/main_final/art_parts.h"
#include "content/main_final/art_shaders.h"
#include "content/main_final/art_splatters.h"
#include "content/main_final/art_sponge.h"
#include "content/main_final/catalogues.h"
#include "content/main_final/colour_marks.h"
#include "content/main_final/hud_canvas.h"
#include "content/sounds/sound_catalogue.h"
#include "core/components/block_grid.h"
#include "core/components/color_manager.h"
#include "core/components/level_controller.h"
#include "core/components/parse_all_combinations.h"
#include "core/components/pattern_manager.h"
#include "endlevel/camera_controller.h"
#include "endlevel/notebook_controller.h"
#include "flow/game_controller.h"
#include "flow/hard_level_controller.h"
#include "flow/level_system.h"
#include "level/floor_generator.h"
#include "level/level_generator.h"
#include "painting/path_block.h"
#include "painting/path_block_material_manager.h"
#include "platform/core/node_template.h"
#include "platform/math/rotation.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources/resources.h"
#include "player/draw_object.h"
#include "player/draw_object_controller.h"
#include "player/free_draw_move_object.h"
#include "player/player_swipe_controller.h"
#include "registry/global_ref.h"

namespace {

// --- looks ----------------------------------------------------------------------------------

struct Looks {
    // The templates share this one set of meshes and materials. Cells are one unit wide, so a tile
    // of 0.92 leaves a gap of 0.08 to its neighbour.
    std::shared_ptr<Mesh> tile = MeshBuilder::roundedBox({0.92f, 0.2f, 0.92f}, 0.08f, 2);
    std::shared_ptr<Mesh> borderBlock = MeshBuilder::roundedBox({0.96f, 0.5f, 0.96f}, 0.1f);
    std::shared_ptr<Mesh> wallBlock = MeshBuilder::roundedBox({0.96f, 0.9f, 0.96f}, 0.12f);
    // Thin along x and a full cell long along z; the edge wall's template turns it from there.
    std::shared_ptr<Mesh> edgeWall = MeshBuilder::roundedBox({0.1f, 0.5f, 1.0f}, 0.04f);
    std::shared_ptr<Material> floor = lit("#FBF6EF");
    std::shared_ptr<Material> border = lit("#DCCFC2");
    // Walls stop a slide where a tile would not: at least 3 : 1 against the tiles and the floor.
    std::shared_ptr<Material> wall = lit("#8C7F76");
    // An unpaintable cell is no tile: bare boards of the floor under the tiles, low and warm,
    // crossed by seams, where a blank tile would be a raised plain white square.
    std::shared_ptr<Mesh> hole = MeshBuilder::roundedBox({0.96f, 0.02f, 0.96f}, 0.01f, 1);
    std::shared_ptr<Material> ground = lit("#E9D3B4");
    std::shared_ptr<Mesh> seams = plankSeams(0.96f, 3, 0.035f);
    std::shared_ptr<Material> seamInk = lit("#BE9E78");
    std::shared_ptr<Material> grayFloor = lit("#B9B4BC");  // white paint shows on it
    // Smaller than the tile's 0.92, so a pattern leaves a rim of the tile's own colour around it.
    std::shared_ptr<Mesh> patternLayer = flatQuad(0.8f);
    std::shared_ptr<Mesh> stampLayer = flatQuad(0.56f);
    std::shared_ptr<const SplatterLooks> splatters = makeSplatterLooks();
    // Tiles draw their splat and pattern materials from these two shared sets, so the sets must
    // outlive the building of the scene; the templates' hold on Looks sees to that.
    std::shared_ptr<MaterialVariants> splats =
        std::make_shared<MaterialVariants>(std::make_shared<Material>(kSplatShader));
    std::shared_ptr<MaterialVariants> patterns =
        std::make_shared<MaterialVariants>(hiddenPattern());
    SpongeLooks spongeParts = makeSpongeLooks(stampLayer, shownPattern());

    static std::shared_ptr<Material> lit(const char* hex) { return litMaterial(hex); }

    // The base for the tiles' patterns: it starts hidden, so a fresh tile shows no pattern until
    // its covered value is changed.
    static std::shared_ptr<Material> hiddenPattern() {
        auto material = std::make_shared<Material>(kPatternRevealShader);
        material->setFloat("_percentCovered", PathBlockMaterialManager::kPatternHidden);
        material->renderQueue = 3000;
        return material;
    }

    // The sponges' counterpart of hiddenPattern: the same shader with the value already at shown,
    // as a sponge's pattern is not revealed by painting.
    static std::shared_ptr<Material> shownPattern() {
        auto material = std::make_shared<Material>(kPatternRevealShader);
        material->setFloat("_percentCovered", PathBlockMaterialManager::kPatternShown);
        material->renderQueue = 3000;
        return material;
    }

    // The seams between `planks` boards across a square of `size`, lying flat, seen from above.
    static std::shared_ptr<Mesh> plankSeams(float size, int planks, float seam) {
        const float h = size * 0.5f;
        std::vector<Vec3> vertices;
        std::vector<uint32_t> indices;
        // Only inner joints get a seam, so 3 planks give 2. For a size of 0.96 they lie at z =
        // -0.16 and 0.16, and a seam of 0.035 reaches 0.0175 to either side.
        for (int k = 1; k < planks; ++k) {
            const float z = -h + size * static_cast<float>(k) / static_cast<float>(planks);
            // Indices count from the seam's own first vertex: the second seam starts at 4 and uses
            // 4, 5, 6 and 4, 6, 7. The corner order is that of flatQuad, so both meshes face the
            // same way.
            const auto first = static_cast<uint32_t>(vertices.size());
            vertices.insert(vertices.end(), {{-h, 0.0f, z + seam * 0.5f},
                                             {h, 0.0f, z + seam * 0.5f},
                                             {h, 0.0f, z - seam * 0.5f},
                                             {-h, 0.0f, z - seam * 0.5f}});
            indices.insert(indices.end(),
                           {first, first + 1, first + 2, first, first + 2, first + 3});
        }
        auto mesh = std::make_shared<Mesh>("PlankSeams");
        // Normals and texture coordinates take their count from vertices, so they must be set
        // before the vertices are moved away below.
        mesh->setNormals(std::vector<Vec3>(vertices.size(), Vec3(0.0f, 1.0f, 0.0f)));
        mesh->setUvs(std::vector<Vec2>(vertices.size(), Vec2(0.0f)));
        mesh->setVertices(std::move(vertices));
        mesh->setIndices(std::move(indices));
        return mesh;
    }

    // Lies on the tile, facing up; its local x is the way a reveal runs.
    static std::shared_ptr<Mesh> flatQuad(float size) {
        const float h = size * 0.5f;
        auto mesh = std::make_shared<Mesh>("FlatQuad");
        mesh->setVertices({{-h, 0.0f, h}, {h, 0.0f, h}, {h, 0.0f, -h}, {-h, 0.0f, -h}});
        mesh->setNormals(std::vector<Vec3>(4, Vec3(0.0f, 1.0f, 0.0f)));
        // u grows with local x and v with local z, which is what lets a reveal run along x.
        mesh->setUvs({{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}});
        mesh->setIndices({0, 1, 2, 0, 2, 3});
        return mesh;
    }
};

// Solid unless asked otherwise; the path tile and the sponge's root are the two that ask for a
// trigger.
BoxCollider& addBox(Node& node, Vec3 center, Vec3 size, bool trigger = false) {
    auto& box = node.addComponent<BoxCollider>();
    box.center = center;
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

// --- templates ------------------------------------------------------------------------------

// A cell-sized trigger that sponges paint; its node is a floor cell for free-draw following.
NodeTemplate pathTile(std::shared_ptr<Looks> looks) {
    // The returned function holds its own share of looks, so tiles can still be made after
    // buildMainFinalScene has returned.
    return [looks](Node& parent) -> Node& {
        Node& tile = parent.createChild("PathBlock");
        tile.layer = Layers::kGroundTile;
        // The trigger fills the whole cell, wider than the drawn tile, so neighbouring triggers
        // meet without a gap.
        addBox(tile, Vec3(0.0f), Vec3(1.0f, 0.2f, 1.0f), true);
        auto& surface = tile.addComponent<PathBlockMaterialManager>();
        surface.mr = addRenderer(tile, looks->tile, looks->floor);
        // The callback sets nothing, so a new tile starts from the plain variant under key 0; the
        // same goes for its pattern below.
        surface.splatMaterial = looks->splats->get(0, [](Material&) {});
        surface.splatVariants = looks->splats;
        surface.patternVariants = looks->patterns;
        Node& pattern = tile.createChild("PatternTile");
        // The tile is 0.2 high around its node, so its top is at 0.1. The pattern lies 0.005 above
        // that, as two surfaces at one height would flicker.
        pattern.setLocalPosition({0.0f, 0.105f, 0.0f});
        surface.patternMaterialMR =
            addRenderer(pattern, looks->patternLayer, looks->patterns->get(0, [](Material&) {}));
        auto& block = tile.addComponent<PathBlock>();
        // The block and its material manager must point at the same pattern renderer, so it is
        // taken from the manager here.
        block.patternMeshRenderer = surface.patternMaterialMR;
        block.materialManager = surface;
        block.grayMaterial = looks->grayFloor;
        addTileColourMark(tile);
        return tile;
    };
}

// Blocks stand above the probe's height so that a sponge never slides into one.
NodeTemplate block(std::shared_ptr<Looks> looks, const char* name,
                   std::shared_ptr<Mesh> Looks::*mesh, std::shared_ptr<Material> Looks::*material,
                   float height) {
    // Mesh and material are picked as members of Looks, so one function serves walls and borders.
    // The name is kept as a bare pointer and must outlive the template, as a string literal does.
    return [looks, name, mesh, material, height](Node& parent) -> Node& {
        Node& made = parent.createChild(name);
        // Half the height as the centre puts the box's foot at the node: a height of 1.2 spans 0
        // to 1.2.
        addBox(made, Vec3(0.0f, height * 0.5f, 0.0f), Vec3(1.0f, height, 1.0f));
        addRenderer(made, looks.get()->*mesh, looks.get()->*material);
        addSplatters(made, *looks->splatters);
        return made;
    };
}

// Crossed, never painted; the win drops it.
NodeTemplate unpaintableBlock(std::shared_ptr<Looks> looks) {
    return [looks](Node& parent) -> Node& {
        Node& made = parent.createChild("UnPaintableBlock");
        // The tag and the node's name differ in the case of one letter, so neither can stand in
        // for the other in a lookup.
        made.tag = "UnpaintableBlock";
        made.layer = Layers::kGroundTile;
        // The box spans -0.1 to 0, so its top is level with the node. It is solid, unlike a path
        // tile's, and sets off no painting of its own.
        addBox(made, Vec3(0.0f, -0.05f, 0.0f), Vec3(1.0f, 0.1f, 1.0f));
        addRenderer(made, looks->hole, looks->ground);
        Node& seams = made.createChild("Seams");
        // The boards are 0.02 high with their top at 0.01, so the seams lie 0.005 above them.
        seams.setLocalPosition({0.0f, 0.015f, 0.0f});
        addRenderer(seams, looks->seams, looks->seamInk);
        return made;
    };
}

// Stands along a far or near edge at rest; with zero rotation along a left or right one.
NodeTemplate edgeWall(std::shared_ptr<Looks> looks) {
    return [looks](Node& parent) -> Node& {
        Node& wall = parent.createChild("EdgeWall");
        wall.tag = "Wall";
        // Looking along x turns the wall's long side, its local z, onto the x axis, which is the
        // way the far and near edges run.
        wall.setLocalRotation(math::lookRotation({1.0f, 0.0f, 0.0f}));
        // The box reaches from 0.9 below the node to 0.1 above it, further down than the drawn
        // wall.
        addBox(wall, Vec3(0.0f, -0.4f, 0.0f), Vec3(0.1f, 1.0f, 1.0f));
        addRenderer(wall, looks->edgeWall, looks->wall);
        return wall;
    };
}

// The sponge: its trigger volume sits with its controller on the root (trigger enters reach the
// collider's own node); the picking collider is a child, as the picking rule takes the parent's
// controller.
NodeTemplate sponge(std::shared_ptr<Looks> looks) {
    return [looks](Node& parent) -> Node& {
        Node& root = parent.createChild("DrawObject");
        root.tag = "DrawObj";
        root.layer = Layers::kMovableObject;
        auto& controller = root.addComponent<DrawObjectController>();
        auto& drawObject = root.addComponent<DrawObject>();
        auto& follower = root.addComponent<FreeDrawMoveObject>();
        // Kinematic, so scripts move the sponge and neither gravity nor a push does.
        root.addComponent<Rigidbody>().isKinematic = true;
        // At rest in a cell's centre the trigger reaches 0.45 to each side and the cell's edge is
        // at 0.5, so it doesn't touch the neighbouring tiles' triggers.
        addBox(root, Vec3(0.0f, 0.25f, 0.0f), Vec3(0.9f, 0.5f, 0.9f), true);
        Node& pick = root.createChild("Pick");
        addBox(pick, Vec3(0.0f, 0.3f, 0.0f), Vec3(0.96f, 0.6f, 0.96f));
        // Dressing takes the controller and the draw object by reference, so both are added first.
        dressSponge(root, controller, drawObject, looks->spongeParts);
        controller.freeDrawMoveScript = follower;
        controller.drawObjScript = drawObject;
        // Tiles and unpaintable cells are on kGroundTile, outside this mask, so a sponge passes
        // over them; walls and borders are given no layer of their own.
        controller.collidableMask = Layers::bit(Layers::kDefault);
        return root;
    };
}

// The level node: the grid model's anchor and the holders of what the generator makes.
void addLevelParts(Node& level) {
    // The scene's first level node and those made from the levelNode template both come through
    // here, so they have the same children under the same names.
    level.addComponent<BlockGrid>();
    for (const char* holder :
         {"Blocks", "BlocksPathEmpty", "Blocks_NextLevel", "BlocksPathEmpty_NextLevel"})
        level.createChild(holder);
}

Node& levelNode(Node& parent) {
    Node& level = parent.createChild("LevelGenerator");
    addLevelParts(level);
    return level;
}

// --- controllers ----------------------------------------------------------------------------

LevelGenerator& addLevelGenerator(Scene& scene, const std::shared_ptr<Looks>& looks,
                                  ColorManager& colors, PatternManager& patterns) {
    // At the origin, so that every cell centre is a whole-number position.
    Node& node = scene.createNode("LevelGenerator");
    addLevelParts(node);
    auto& generator = node.addComponent<LevelGenerator>();
    generator.blockPathPrefab = pathTile(looks);
    generator.blockUnpaintablePrefab = unpaintableBlock(looks);
    generator.blockWallPrefab = block(looks, "WallBlock", &Looks::wallBlock, &Looks::wall, 1.2f);
    generator.blockBorder = block(looks, "BorderBlock", &Looks::borderBlock, &Looks::border, 1.0f);
    generator.drawObjectPrefab = sponge(looks);
    generator.rollObjects = addRollStrips(scene.createNode("RollObjects"), kRollStripCount);
    generator.wallPrefab = edgeWall(looks);
    generator.levelNodePrefab = levelNode;
    generator.colManager = colors;
    generator.patternManager = patterns;
    return generator;
}

LevelSystem& addLevelSystem(Node& node, ParseAllCombinations& groups) {
    auto& progression = node.addComponent<LevelSystem>();
    // Stored level indices are places in these lists, so a document added or removed ahead of a
    // place changes which level a saved index means.
    progression.levelFiles = Resources::listDocuments("Levels/MAIN_LEVELS");
    progression.hardLevelFiles = Resources::listDocuments("Levels/HARD_LEVELS");
    progression.bonusLevelFiles = Resources::listDocuments("Levels/BONUS_LEVELS");
    progression.parseColorCombos = groups;
    return progression;
}

// A touch that misses every sponge lands here and picks the nearest one within reach.
void addClickPlane(Scene& scene) {
    Node& plane = scene.createNode("CheckClickPlane");
    plane.layer = Layers::kCheckClickLayer;
    // Its top is at -0.25, below the tiles' underside at -0.1, so a ray from above meets a sponge
    // before the plane. It covers x from -30 to 30 and z from -36 to 24.
    plane.setPosition({0.0f, -0.3f, -6.0f});
    addBox(plane, Vec3(0.0f), Vec3(60.0f, 0.1f, 60.0f));
}

}  // namespace

// Builds in order of need: a part is made before the ones that take it by reference. Shaders come
// first, because Looks makes its materials from them as it is constructed.
void buildMainFinalScene(Scene& scene) {
    addArtShaders();
    addRollStripShader();
    auto looks = std::make_shared<Looks>();
    const CameraRig rig = addCameraRig(scene);
    Camera& camera = rig.camera;
    addClickPlane(scene);

    Node& catalogues = scene.createNode("Catalogues");
    auto& colors = catalogues.addComponent<ColorManager>();
    fillColorCatalogue(colors);
    auto& patterns = catalogues.addComponent<PatternManager>();
    fillPatternCatalogue(patterns);
    auto& groups = catalogues.addComponent<ParseAllCombinations>();
    // The catalogues are filled before the generator and the level system are given references to
    // them.
    fillColorGroups(groups);

    LevelGenerator& generator = addLevelGenerator(scene, looks, colors, patterns);
    Node& controllers = scene.createNode("Controllers");
    auto& grid = controllers.addComponent<LevelController>();
    grid.levelGenerator = generator;
    LevelSystem& progression = addLevelSystem(controllers, groups);
    // The game controller comes before the HUD, the dressing and the end flight, which take it as
    // an argument; the HUD's level counter also stores its own node in it.
    auto& game = controllers.addComponent<GameController>();

    Node& input = scene.createNode("TouchInput");
    auto& swipe = input.addComponent<PlayerSwipeController>();
    swipe.camera = camera;
    // The click plane's layer is in the mask so that a touch beside the sponges still hits
    // something.
    swipe.layerMaskSelectNoFreeDraw =
        Layers::bit(Layers::kDefault) | Layers::bit(Layers::kCheckClickLayer);
    // Path tiles and unpaintable cells share this layer, so a free drag can be followed over both.
    swipe.layerMaskForGround = Layers::bit(Layers::kGroundTile);

    addSoundController(scene);
    scene.createNode("VibrationsController").addComponent<VibrationsController>();
    Node& hud = buildHudCanvas(scene, game);
    FloorGenerator& floor = addLevelDressing(scene, game);
    NotebookController& notebook = addNotebookPage(scene, generator);
    addEndFlight(scene, camera, notebook, game);
    addFinalMoment(scene);

    // The registry is filled last, when what it points to exists. Code such as the replay finds
    // the controllers through it, so a new controller to be reached that way needs its line here.
    auto& registry = scene.createNode("GlobalRef").addComponent<GlobalRef>();
    registry.levelController = grid;
    registry.gameController = game;
    registry.levelGenerator = generator;
    registry.levelSystem = progression;
    // Looked up on the canvas node itself, so buildHudCanvas has to have put the controller there
    // and not on a child.
    registry.hardLevelController = hud.getComponent<Controllers::HardLevelController>();
    registry.floorGenerator = floor;
    registry.cameraController = rig.controller;
}

void registerMainFinalScene(SceneManager& scenes) {
    // Only hands over the builder under the scene's name; building waits until a scene of that
    // name is loaded.
    scenes.registerScene(kMainFinalSceneName, buildMainFinalScene);
}
