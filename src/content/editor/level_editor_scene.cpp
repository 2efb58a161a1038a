// The scene "LevelEditor". Sections: looks, the grid button, the status line, the canvas, the
// scene.
#include "content/editor/level_editor_scene.h"

#include <algorithm>

#include "authoring/alternative_verison_options.h"
#include "authoring/level_editor.h"
#include "authoring/level_editor_block.h"
#include "content/editor/editor_ui.h"
#include "content/editor/solver_verdict.h"
#include "content/main_final/catalogues.h"
#include "core/components/color_manager.h"
#include "core/components/pattern_manager.h"
#include "platform/core/node.h"
#include "platform/core/node_template.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// --- looks ----------------------------------------------------------------------------------

const Color kPlainTile = Color::fromHex("#E4DAD0");
const Color kUnpaintable = Color::fromHex("#9C96A3");
const Color kToolColor = Color::fromHex("#FFFFFF");
const Color kActionColor = ui::kPastels[1];
constexpr ColorEnum kNewLevelColors[] = {ColorEnum::BLUE_LIGHT, ColorEnum::PINK, ColorEnum::YELLOW,
                                         ColorEnum::GREEN};
constexpr PatternEnum kNewLevelPatterns[] = {PatternEnum::SINGLE_DOT, PatternEnum::STAR,
                                             PatternEnum::FLOWER, PatternEnum::PLUS};

// A picture that never takes a press, so the button under it does.
Image& overlay(Node& parent, const char* name, const UiBox& box, Color color) {
    Image& image = uiNode(parent, name, box).addComponent<Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// --- the grid button ------------------------------------------------------------------------

// The four wall pictures, in wall-code order: far (top of the button), right, near, left.
Node& addWallPictures(Node& button) {
    Node& walls = fillingNode(button, "Walls");
    constexpr float kThick = 22.0f;
    // Each strip stretches along one side through its anchors and has its pivot on that side, so
    // its 22 units of thickness grow inwards. The order here is the order of the children under
    // "Walls".
    const UiBox edges[] = {{{0, 1}, {1, 1}, {0.5f, 1}, {0, kThick}, {0, 0}},
                           {{1, 0}, {1, 1}, {1, 0.5f}, {kThick, 0}, {0, 0}},
                           {{0, 0}, {1, 0}, {0.5f, 0}, {0, kThick}, {0, 0}},
                           {{0, 0}, {0, 1}, {0, 0.5f}, {kThick, 0}, {0, 0}}};
    // All four start inactive, so a fresh button shows no wall until its strip is switched on.
    for (const UiBox& edge : edges) overlay(walls, "Wall", edge, ui::kInk).node().setActive(false);
    return walls;
}

// Returns a recipe rather than a node: each call builds a new 150 by 150 button under the given
// parent, with its own LevelEditorBlock holding pointers to its pictures and text.
NodeTemplate gridButton() {
    return [](Node& parent) -> Node& {
        Node& node = uiNode(parent, "GridButton",
                            {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 150}, {0, 0}});
        auto& face = node.addComponent<Image>();
        face.color = kPlainTile;
        auto& button = node.addComponent<Button>();
        auto& block = node.addComponent<LevelEditorBlock>();
        block.blockColor = kPlainTile;
        block.btnImage = &face;
        // The box fills the button less 40 units, so the patch is 110 wide and the face shows as a
        // 20-unit rim around it.
        block.borderImage =
            &overlay(node, "Unpaintable", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}},
                     kUnpaintable)
                 .node();
        Image& stamp = overlay(node, "Pattern", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-44, -44}, {0, 0}},
                               Color::white().withAlpha(0.85f));
        block.patternImgs = &stamp.node();
        block.wallImgs = &addWallPictures(node);
        Image& sponge =
            overlay(node, "Sponge", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {90, 90}, {0, 0}},
                    Color::white());
        overlay(sponge.node(), "Rim", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 0}},
                ui::kInk.withAlpha(0.35f));
        // A light outline keeps a sponge apart from a path of its own colour.
        constexpr float kLine = 6.0f;
        // These pivots face the sponge, so the strips lie outside its 90 units. The side strips
        // are 2 * 6 units longer than the sponge, 102 in all, to close the corners that the top
        // and bottom strips leave open.
        for (const UiBox& edge : {UiBox{{0, 1}, {1, 1}, {0.5f, 0}, {0, kLine}, {0, 0}},
                                  UiBox{{0, 0}, {1, 0}, {0.5f, 1}, {0, kLine}, {0, 0}},
                                  UiBox{{0, 0}, {0, 1}, {1, 0.5f}, {kLine, 2 * kLine}, {0, 0}},
                                  UiBox{{1, 0}, {1, 1}, {0, 0.5f}, {kLine, 2 * kLine}, {0, 0}}})
            overlay(sponge.node(), "Outline", edge, Color::white());
        block.pickupImage = &sponge.node();
        Node& code = uiNode(node, "PatternText", {{1, 1}, {1, 1}, {1, 1}, {60, 50}, {-6, -2}});
        block.patternText = &label(code, "", 40, ui::kInk, TextAlignment::Right);
        block.patternText->raycastTarget = false;
        Node& coordinates = uiNode(node, "Label", {{0, 0}, {1, 0}, {0.5f, 0}, {-12, 34}, {0, 4}});
        label(coordinates, "", 26, ui::kInk.withAlpha(0.45f), TextAlignment::Left).raycastTarget =
            false;
        // The pointers above are set before this call, so refresh() finds all the parts in place.
        block.refresh();
        // The lambdas hold a reference to the block, which lives on the button's own node; the
        // block is also passed as the listeners' owner.
        button.onClick.addListener(block, [&block] { block.onClick(); });
        button.onPointerEnter.addListener(block, [&block] { block.onPointerEnter(); });
        return node;
    };
}

// --- the status line ------------------------------------------------------------------------

// What a click does now, and the alternative the save goes to.
class EditorStatusLine : public Component {
public:
    LevelEditor* editor = nullptr;
    AlternativeVerisonOptions* alternatives = nullptr;
    Text* text = nullptr;
    Text* title = nullptr;
    Image* colorSwatch = nullptr;

    // Rebuilds the whole text on each update from the editor's current fields, so no tool has to
    // announce a change. Without an editor or a text it does nothing; the title, the swatch and
    // the alternatives are optional.
    void update() override {
        if (!editor || !text) return;
        // Indexed by the value of EditorMode, so the words must stay in the enum's order and grow
        // with it.
        static const char* const modes[] = {"paths", "walls", "sponges"};
        std::string line = std::string("Q W E: ") + modes[static_cast<int>(editor->currentMode)];
        // The suffix exists only for paths, and unpaintable wins when both flags are set.
        if (editor->currentMode == LevelEditor::EditorMode::placing_path)
            line += editor->isSettingBorder ? " (unpaintable)"
                    : editor->isPattern     ? " + stamp"
                                            : "";
        // Codes are shown less 100: 102 reads as colour 2.
        line += "   colour " + std::to_string(editor->currentColorCode - 100);
        line += "   stamp " + std::to_string(editor->currentPatternCode);
        line += editor->interactOnPointerEnter ? "   sweep on" : "";
        if (alternatives) {
            // Indexed by the value of AlternativeMode, so the same rule of order holds here.
            static const char* const altModes[] = {"main level", "add alternative",
                                                   "edit alternative"};
            line +=
                std::string("\nsaves the ") + altModes[static_cast<int>(alternatives->currentMode)];
            // Under NO_CHANGE the index and difficulty are left out of the line.
            if (alternatives->currentMode != AlternativeVerisonOptions::AlternativeMode::NO_CHANGE)
                line += " " + std::to_string(alternatives->altIndex) + ", difficulty " +
                        std::to_string(alternatives->difficultyForAdding);
        }
        text->text = line;
        if (title)
            title->text = std::string("Level editor  ") +
                          (editor->levelAsset ? editor->levelAsset->name : "new level");
        if (colorSwatch) colorSwatch->color = editor->getCurrentColor(0);
    }
};

// --- the canvas -----------------------------------------------------------------------------

struct EditorCanvas {
    Node* grid = nullptr;
    Text* sponges = nullptr;
    Text* verdict = nullptr;
    Text* status = nullptr;
    Text* title = nullptr;
    Image* swatch = nullptr;
};

// Places a tool in a grid hung from the canvas's top left corner, with rows going down as negative
// y. With 6 columns the width is (1040 - 50) / 6 = 165, so row 1, column 1 lands at x = 20 + 175 =
// 195 and y = -170 - 106 = -276. columns must be at least 1, as it divides the width.
UiBox toolBox(int row, int column, int columns) {
    constexpr float kWidth = 1040.0f, kHeight = 96.0f, kGap = 10.0f;
    const float width =
        (kWidth - kGap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    return {{0, 1},
            {0, 1},
            {0, 1},
            {width, kHeight},
            {20 + static_cast<float>(column) * (width + kGap),
             -170 - static_cast<float>(row) * (kHeight + kGap)}};
}

void addTools(Node& root, LevelEditor& editor, AlternativeVerisonOptions& alternatives) {
    using Mode = LevelEditor::EditorMode;
    // The actions run long after this function returns, so they copy these pointers instead of
    // referring to locals.
    auto* e = &editor;
    auto* a = &alternatives;
    // Each row gives the button's place, its caption and its action. Stepping down stops at 0 for
    // the stamp and the alternative; "Alt +" and both "Hard" buttons have no limit here.
    const struct Tool {
        int row, column, columns;
        const char* caption;
        std::function<void()> act;
    } tools[] = {
        {0, 0, 6, "Paths  Q", [e] { e->currentMode = Mode::placing_path; }},
        {0, 1, 6, "Walls  E", [e] { e->currentMode = Mode::placing_walls; }},
        {0, 2, 6, "Sponges  W", [e] { e->currentMode = Mode::placing_drawObjects; }},
        {0, 3, 6, "Sweep", [e] { e->interactOnPointerEnter = !e->interactOnPointerEnter; }},
        {0, 4, 6, "Undo", [e] { e->undo(); }},
        {0, 5, 6, "Redo", [e] { e->redo(); }},
        {1, 0, 6, "Normal", [e] { e->setNormal(); }},
        {1, 1, 6, "Unpaintable", [e] { e->setBorder(); }},
        {1, 2, 6, "Stamp", [e] { e->setPattern(); }},
        {1, 3, 6, "Stamp -",
         [e] { e->currentPatternCode = std::max(0, e->currentPatternCode - 1); }},
        {1, 4, 6, "Stamp +",
         [e] {
             // The size becomes an int before 1 is taken off, which keeps the comparison signed.
             // With four stamps the code stops at 3.
             e->currentPatternCode =
                 std::min(static_cast<int>(e->drawPatterns.size()) - 1, e->currentPatternCode + 1);
         }},
        {1, 5, 6, "No sponges", [e] { e->clearDrawObjData(); }},
        {2, 0, 6, "Alt mode",
         [a] {
             // Steps through the three modes in a ring: 0, 1, 2 and back to 0. The 3 must follow
             // the number of modes.
             a->currentMode = static_cast<AlternativeVerisonOptions::AlternativeMode>(
                 (static_cast<int>(a->currentMode) + 1) % 3);
         }},
        {2, 1, 6, "Alt -", [a] { a->altIndex = std::max(0, a->altIndex - 1); }},
        {2, 2, 6, "Alt +", [a] { ++a->altIndex; }},
        {2, 3, 6, "Hard -", [a] { --a->difficultyForAdding; }},
        {2, 4, 6, "Hard +", [a] { ++a->difficultyForAdding; }},
        {2, 5, 6, "Load alt", [a] { a->reloadGrid(); }},
    };
    // The caption doubles as the node's name. The editor owns all these listeners, also those that
    // act on alternatives; both components sit on one node.
    for (const Tool& tool : tools)
        toolButton(root, tool.caption, tool.caption, toolBox(tool.row, tool.column, tool.columns),
                   kToolColor, editor, tool.act);
}

EditorCanvas addCanvas(Scene& scene, LevelEditor& editor, AlternativeVerisonOptions& alternatives) {
    Node& root = scene.createNode("Canvas");
    root.addComponent<Canvas>();
    // Carries out the pointers that buildLevelEditorScene() hands to the editor, the status line
    // and the verdict; the nodes themselves stay in the scene.
    EditorCanvas canvas;
    Node& title = uiNode(root, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {-40, 130}, {0, -24}});
    canvas.title = &label(title, "Level editor", 72, ui::kInk, TextAlignment::Left);
    Node& swatch = uiNode(root, "Colour", {{1, 1}, {1, 1}, {1, 1}, {110, 110}, {-24, -32}});
    canvas.swatch = &swatch.addComponent<Image>();
    addTools(root, editor, alternatives);

    // The board is 1040 by 1180; the editor's gridArea of 1000 by 1140 leaves 20 units free on
    // each side.
    Node& board =
        uiNode(root, "Board", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1040, 1180}, {0, 10}});
    board.addComponent<Image>().color = ui::kFloor;
    canvas.grid = &fillingNode(board, "Grid");

    // From here the lower part is stacked by hand, measured from the bottom edge: "Original" 40 to
    // 150, sponges 150 to 380, status 390 to 500, verdict 500 to 570. Changing one height means
    // moving its neighbours.
    Node& verdict = uiNode(root, "Verdict", {{0, 0}, {1, 0}, {0.5f, 0}, {-60, 70}, {0, 500}});
    canvas.verdict = &label(verdict, "", 52, ui::kInk, TextAlignment::Left);
    Node& status = uiNode(root, "Status", {{0, 0}, {1, 0}, {0.5f, 0}, {-60, 110}, {0, 390}});
    canvas.status = &label(status, "", 38, ui::kInk.withAlpha(0.8f), TextAlignment::Left);
    // Ends at 62% of the width to leave the right side to the Save and Board buttons.
    Node& list = uiNode(root, "Sponges", {{0, 0}, {0.62f, 0}, {0, 0}, {-60, 230}, {40, 150}});
    canvas.sponges = &label(list, "", 34, ui::kInk.withAlpha(0.75f), TextAlignment::Left);

    LevelEditor* e = &editor;
    toolButton(root, "Save", "Save and play", {{1, 0}, {1, 0}, {1, 0}, {360, 120}, {-30, 200}},
               ui::kPastels[3], editor, [e] { e->saveLevel(); });
    toolButton(root, "Board", "Board", {{1, 0}, {1, 0}, {1, 0}, {360, 110}, {-30, 60}},
               kActionColor, editor, [e] { e->goToLevelOverView(); });
    toolButton(root, "Original", "Original", {{0, 0}, {0, 0}, {0, 0}, {300, 110}, {30, 40}},
               kToolColor, editor, [a = &alternatives] { a->resetToOriginal(); });
    return canvas;
}

}  // namespace

// --- the scene ------------------------------------------------------------------------------

void buildLevelEditorScene(Scene& scene) {
    ui::addPlainCamera(scene);
    // Both catalogues are filled before the editor gets pointers to them.
    Node& catalogues = scene.createNode("Catalogues");
    auto& colors = catalogues.addComponent<ColorManager>();
    fillColorCatalogue(colors);
    auto& patterns = catalogues.addComponent<PatternManager>();
    fillPatternCatalogue(patterns);

    Node& node = scene.createNode("LevelEditor");
    auto& editor = node.addComponent<LevelEditor>();
    auto& alternatives = node.addComponent<AlternativeVerisonOptions>();
    alternatives.levelEditor = &editor;
    // Comes after both components exist, since the canvas buttons capture their addresses; the
    // editor then gets the nodes made here.
    const EditorCanvas canvas = addCanvas(scene, editor, alternatives);
    editor.button = gridButton();
    // A 150-unit button at this pitch leaves 15 units between neighbours.
    editor.buttonScale = 165.0f;  // the pitch the 150-unit button is drawn for
    editor.buttonParent = canvas.grid;
    editor.gridArea = {1000.0f, 1140.0f};
    editor.drawObjsText = canvas.sponges;
    editor.colManager = &colors;
    editor.patternManager = &patterns;
    editor.drawColors.assign(std::begin(kNewLevelColors), std::end(kNewLevelColors));
    editor.drawPatterns.assign(std::begin(kNewLevelPatterns), std::end(kNewLevelPatterns));
    editor.cameFromLevelOverview = true;

    auto& status = node.addComponent<EditorStatusLine>();
    status.editor = &editor;
    status.alternatives = &alternatives;
    status.text = canvas.status;
    status.colorSwatch = canvas.swatch;
    status.title = canvas.title;
    // Has a text of its own, because the status line overwrites its text on each update.
    auto& verdict = node.addComponent<SolverVerdict>();
    verdict.editor = &editor;
    verdict.verdictText = canvas.verdict;
}
