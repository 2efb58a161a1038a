// The scene "LevelOverview". Sections: looks, the tile, the canvas, the scene.
#include "content/editor/level_overview_scene.h"

#include "authoring/image_grid_generator.h"
#include "authoring/level_image.h"
#include "authoring/level_overview_controller.h"
#include "authoring/overview_options.h"
#include "authoring/rename_multiple_files.h"
#include "content/editor/board_pars.h"
#include "content/editor/editor_ui.h"
#include "platform/core/node.h"
#include "platform/core/node_template.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace {

// --- looks ----------------------------------------------------------------------------------

// The middle square of each picture, where its level stands.
constexpr float kPictureHeight = 2.0f;
constexpr float kPictureWidth = kPictureHeight;
// Measured from one picture's left edge to the next, so 2.45 leaves 0.45 between pictures.
constexpr float kGapHorizontal = 2.45f;
// Of each row's 3.4, the picture takes 2; the other 1.4 holds the number above it and the par and
// tag below.
constexpr float kGapVertical = 3.4f;
constexpr int kColumns = 5;

// Makes a new material per call, so recolouring one quad leaves the others alone.
std::shared_ptr<Material> plain(Color color) {
    auto material = std::make_shared<Material>("Unlit");
    material->setColor(color);
    return material;
}

Node& quadChild(Node& parent, const char* name, Vec2 size, Vec3 at, Color color) {
    Node& node = parent.createChild(name);
    node.setLocalPosition(at);
    auto& renderer = node.addComponent<MeshRenderer>();
    renderer.mesh = MeshBuilder::quad(size);
    renderer.setSharedMaterial(plain(color));
    return node;
}

TextMesh& textChild(Node& parent, const char* name, Vec3 at, float size, Color color) {
    Node& node = parent.createChild(name);
    node.setLocalPosition(at);
    auto& text = node.addComponent<TextMesh>();
    text.fontSize = size;
    text.color = color;
    return text;
}

// --- the tile -------------------------------------------------------------------------------

NodeTemplate levelTile() {
    // Runs once per tile and builds it from its lower left corner: the picture covers 0 to 2 in x
    // and y, and the parts that surround it are placed from middle, (1, 1, 0). The camera looks
    // along +z, so a larger z lies further back.
    return [](Node& parent) -> Node& {
        Node& tile = parent.createChild("LevelImage");
        tile.layer = Layers::kDefault;
        auto& image = tile.addComponent<LevelImage>();
        tile.addComponent<BoxCollider>();
        const Vec3 middle{kPictureWidth / 2.0f, kPictureHeight / 2.0f, 0.0f};
        image.levelTag = &textChild(tile, "Number", middle + Vec3(0, kPictureHeight / 2 + 0.3f, 0),
                                    0.42f, ui::kInk);
        Node& sprite = tile.createChild("Sprite");
        sprite.addComponent<SpriteRenderer>();
        // Behind the picture at z 0.05. At 2.16 wide it shows as a border of 0.08 on each side.
        quadChild(tile, "Card", {kPictureWidth + 0.16f, kPictureHeight + 0.16f},
                  middle + Vec3(0, 0, 0.05f), Color::white());
        // Further back still, at 0.08, and 2.5 wide, so that once active it shows 0.17 beyond the
        // card on each side.
        image.selectionIndicator =
            &quadChild(tile, "Selected", {kPictureWidth + 0.5f, kPictureHeight + 0.5f},
                       middle + Vec3(0, 0, 0.08f), Color::fromHex("#FF8FA3"));
        image.selectionIndicator->setActive(false);
        image.R_TAG = &textChild(tile, "Repeating",
                                 middle + Vec3(kPictureWidth / 2, kPictureHeight / 2 + 0.35f, 0),
                                 0.4f, Color::fromHex("#E57373"))
                           .node();
        image.R_TAG->getComponent<TextMesh>()->text = "R";
        image.R_TAG->setActive(false);
        image.tag = &textChild(tile, "Tag", middle + Vec3(0, -kPictureHeight / 2 - 0.68f, 0), 0.28f,
                               ui::kInk.withAlpha(0.7f));
        // Sits between the picture and the tag: 0.32 below the lower edge, the tag 0.68. BoardPars
        // writes to this text as its jobs finish.
        image.parLabel = &textChild(tile, "Par", middle + Vec3(0, -kPictureHeight / 2 - 0.32f, 0),
                                    0.34f, ui::kInk);
        // The duplicate button, over the picture's top corner; shown in the duplicating mode.
        Node& copy = tile.createChild("WorldBtn");
        copy.tag = "WorldBtn";
        // The centre is 0.35 in from the top and right edges, half the button's 0.7, so its corner
        // meets the picture's. z = -0.1 puts it in front.
        copy.setLocalPosition({kPictureWidth - 0.35f, kPictureHeight - 0.35f, -0.1f});
        auto& box = copy.addComponent<BoxCollider>();
        box.size = {0.7f, 0.7f, 0.2f};
        // Collider and face both start off and have to be switched together: an enabled collider
        // alone would take presses for a button that cannot be seen.
        box.setEnabled(false);
        Node& face = quadChild(copy, "Face", {0.7f, 0.7f}, Vec3(0.0f), ui::kPastels[3]);
        textChild(face, "Plus", {0, 0, -0.01f}, 0.5f, ui::kInk).text = "+";
        face.setActive(false);
        return tile;
    };
}

// --- the canvas -----------------------------------------------------------------------------

InputField& inputField(Node& parent, const char* name, const UiBox& box) {
    Node& node = uiNode(parent, name, box);
    node.addComponent<Image>().color = Color::white();
    auto& field = node.addComponent<InputField>();
    Node& text = uiNode(node, "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-30, 0}, {0, 0}});
    field.textComponent = &label(text, "", 48, ui::kInk, TextAlignment::Left);
    field.textComponent->raycastTarget = false;
    return field;
}

// A panel that takes the presses on it, so that they do not reach the tiles behind.
void shield(Node& panel) {
    // No listener is added, so the press ends here without an effect.
    panel.addComponent<Button>().pressedColor = Color::white();
}

void addCanvas(Scene& scene, LevelOverviewController& board, OverviewOptions& options) {
    Node& root = scene.createNode("Canvas");
    root.addComponent<Canvas>();
    Node& bar = uiNode(root, "Bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 330}, {0, 0}});
    bar.addComponent<Image>().color = ui::kFloor;
    shield(bar);
    Node& title = uiNode(bar, "Title", {{0, 1}, {0.6f, 1}, {0, 1}, {0, 120}, {30, -20}});
    label(title, "Level board", 76, ui::kInk, TextAlignment::Left);
    Node& state = uiNode(bar, "State", {{0.6f, 1}, {1, 1}, {1, 1}, {-30, 120}, {-30, -20}});
    options.stateText = &label(state, "", 56, ui::kInk.withAlpha(0.8f), TextAlignment::Right);
    // Captions count from 1 but updateState() gets the index from 0, so "4 New" passes 3. The
    // order must match the states that updateState() knows, and the loop's 7 the length of this
    // list.
    const char* const modes[] = {"1 Move", "2 Delete", "3 Edit", "4 New",
                                 "5 Play", "6 Copy",   "7 Tag"};
    // Each button is 140 wide at a pitch of 150; the last starts at 20 + 6 * 150 = 920 and ends at
    // 1060. i is captured by value, so each button keeps its own number.
    for (int i = 0; i < 7; ++i)
        toolButton(bar, modes[i], modes[i],
                   {{0, 1}, {0, 1}, {0, 1}, {140, 100}, {20 + i * 150.0f, -170}}, Color::white(),
                   options, [o = &options, i] { o->updateState(i); });

    LevelOverviewController* b = &board;
    Button& remove = toolButton(root, "Delete", "Delete the picked",
                                {{1, 0}, {1, 0}, {1, 0}, {460, 120}, {-30, 40}}, ui::kPastels[0],
                                board, [b] { b->onDeleteBtnPress(); });
    options.deleteBtn = &remove.node();

    Node& confirm =
        uiNode(root, "Confirm", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {860, 420}, {0, 0}});
    confirm.addComponent<Image>().color = ui::kFloor;
    shield(confirm);
    label(uiNode(confirm, "Question", {{0, 1}, {1, 1}, {0.5f, 1}, {-60, 160}, {0, -30}}),
          "Delete the picked levels and renumber the rest?", 46, ui::kInk);
    toolButton(confirm, "Yes", "Delete", {{0, 0}, {0, 0}, {0, 0}, {340, 120}, {60, 50}},
               ui::kPastels[0], board, [b] { b->onConfirmationWindowAction(true); });
    toolButton(confirm, "No", "Keep", {{1, 0}, {1, 0}, {1, 0}, {340, 120}, {-60, 50}},
               Color::white(), board, [b] { b->onConfirmationWindowAction(false); });
    confirm.setActive(false);
    board.confimationWindow = &confirm;

    // Takes the same strip, the bottom 180 units, as the tag panel below, so only one of them can
    // be used at a time. Both go to options, not to the board.
    Node& newLevel = uiNode(root, "NewLevel", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 180}, {0, 0}});
    newLevel.addComponent<Image>().color = ui::kFloor;
    shield(newLevel);
    label(uiNode(newLevel, "Rows", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {140, 100}, {30, 0}}), "rows",
          44, ui::kInk);
    board.rowInput =
        &inputField(newLevel, "RowInput", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {150, 100}, {180, 0}});
    label(uiNode(newLevel, "Cols", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {170, 100}, {350, 0}}),
          "columns", 44, ui::kInk);
    board.colInput =
        &inputField(newLevel, "ColInput", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {150, 100}, {530, 0}});
    toolButton(newLevel, "Create", "Create",
               {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {300, 110}, {-30, 0}}, ui::kPastels[3], board,
               [b] { b->onNewLevelPress(); });
    options.newLevelUI = &newLevel;

    Node& tagPanel = uiNode(root, "AddTag", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 180}, {0, 0}});
    tagPanel.addComponent<Image>().color = ui::kFloor;
    shield(tagPanel);
    board.tagInput =
        &inputField(tagPanel, "TagInput", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {600, 100}, {30, 0}});
    toolButton(tagPanel, "Tag", "Tag the picked",
               {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {360, 110}, {-30, 0}}, ui::kPastels[4], board,
               [b] { b->onTagAddPress(); });
    options.addTagUI = &tagPanel;
}

}  // namespace

// --- the scene ------------------------------------------------------------------------------

void buildLevelOverviewScene(Scene& scene) {
    // The x centres the five columns: they span 4 * 2.45 + 2 = 11.8, and 4 * 2.45 / 2 + 1 = 5.9 is
    // half of that. z = -10 keeps the camera in front of the tiles at 0.
    Node& eye = scene.createNode("Main Camera");
    eye.tag = "MainCamera";
    // Looking along +z at the tiles, the first row at the top.
    eye.setPosition({(kColumns - 1) * kGapHorizontal / 2.0f + kPictureWidth / 2.0f, -6.6f, -10.0f});
    auto& camera = eye.addComponent<Camera>();
    // Without perspective the small z offsets of a tile's parts decide only what covers what, not
    // their size.
    camera.orthographic = true;
    camera.orthographicSize = 13.5f;
    camera.clearColor = ui::kBackground;

    // A wide, thin box behind all tiles, at z = 1, on a layer of its own. The board's planeMask
    // picks it out, so a ray can find a position on the board also where no tile lies.
    Node& plane = scene.createNode("clickPlane");
    plane.layer = Layers::kGroundTile;
    plane.setPosition({0.0f, 0.0f, 1.0f});
    plane.addComponent<BoxCollider>().size = {400.0f, 2000.0f, 0.1f};

    Node& node = scene.createNode("Board");
    auto& grid = node.addComponent<ImageGridGenerator>();
    grid.gapHorizontal = kGapHorizontal;
    grid.gapVertical = kGapVertical;
    grid.cols = kColumns;
    grid.showTags = true;
    grid.pictureHeight = kPictureHeight;
    grid.cropToSquare = true;
    grid.levelImagePrefab = levelTile();
    grid.templatePosition = {0.0f, 0.0f, 0.0f};
    auto& options = node.addComponent<OverviewOptions>();
    auto& renames = node.addComponent<RenameMultipleFiles>();
    // With useCustomPath off, start() takes the main level folders, and renameAtStart keeps its
    // default of false, so opening the scene renames nothing by itself. With a start of 1 the
    // first pair gets number 1.
    renames.currentMode = RenameMultipleFiles::ChangeNameMode::REPLACE_NAME_ADD_PREFIX;
    renames.prefix = "Qel";
    renames.useCustomPath = false;
    renames.startingNumber = 1;
    auto& board = node.addComponent<LevelOverviewController>();
    board.camera = &camera;
    board.cam = &eye;
    board.layerMask = Layers::bit(Layers::kDefault);
    board.planeMask = Layers::bit(Layers::kGroundTile);
    board.ovo = &options;
    board.renameFiles = &renames;
    board.imGrGnrt = &grid;
    // Follows the grid's generation, so it needs no call when the board is rebuilt.
    node.addComponent<BoardPars>().board = &grid;
    // Last, because its buttons capture the board and options, and it fills in pointers that both
    // still lack.
    addCanvas(scene, board, options);
}
