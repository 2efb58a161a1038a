#include "content/main_final/colour_marks.h"

#include <array>
#include <cmath>
#include <memory>

#include "content/main_final/art_parts.h"
#include "core/components/color_manager.h"
#include "core/components/level_data.h"
#include "endlevel/camera_controller.h"
#include "endlevel/notebook_controller.h"
#include "painting/path_block.h"
#include "platform/input/screen.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/text_mesh.h"
#include "platform/store/settings.h"
#include "player/draw_object.h"
#include "registry/global_ref.h"
#include "registry/settings_keys.h"

namespace {
// In ColorEnum order; initials where they are free, never two hues alike.
constexpr std::array<char, colorEnumCount> kLetters = {
    'C',  // BLUE_LIGHT
    'B',  // BLUE_DARK
    'Y',  // YELLOW
    'P',  // PINK
    'G',  // GREEN
    'L',  // LIME
    'V',  // PURPLE (violet)
    'K',  // BLACK
    'A',  // GRAY
    'F',  // BROWN_LIGHT (fawn)
    'N',  // BROWN_DARK
    'O',  // ORANGE
    'R',  // RED
    'W',  // WHITE
    'S',  // ROSE
    'T',  // TEAL
    'X',  // OXFORD_BLUE
    'D',  // DARK_SEA_GREEN
    'H',  // PEACH_PINK
    'J',  // YELLOW_GREEN
    'U',  // GOLD
    'M',  // MAROON
};
constexpr int kFirstColourCode = 101;
constexpr const char* kPaperHex = "#FFFDF8";
constexpr const char* kInkHex = "#4A3F55";
constexpr const char* kBareTileHex = "#FBF6EF";

// A goal tile's mark shows where the page, as laid out for the play camera, gives it
// kSmallestLetterMm; the board's tiles carry the letters everywhere else.
void showIfReadable(Node& mark) {
    constexpr float kDpPerMm = 160.0f / 25.4f;
    const CameraController* rig = GlobalRef::cameraControllerScript.get();
    const Camera* camera = rig && rig->camPlay ? rig->camPlay->getComponent<Camera>() : nullptr;
    if (!camera) return;
    mark.setActive(colourMarkPixels(*camera, mark) >=
                   kSmallestLetterMm * Screen::pixelsPerDp() * kDpPerMm * 0.99f);
}

// Added by the sponge template; it waits for the sponge's colour, which the level sets on spawn.
class ColourMarks : public Component {
public:
    float width = 0.8f;
    float height = 0.5f;

    void start() override {
        if (Settings::getInt(Keys::colourBlindAid, 0) == 0) return;
        const DrawObject* sponge = nullptr;
        for (Node* up = node().parent(); up && !sponge; up = up->parent())
            sponge = up->getComponent<DrawObject>();
        const int index = sponge ? sponge->colorInd - kFirstColourCode : -1;
        if (index < 0 || index >= static_cast<int>(LevelData::drawColors.size())) return;
        hangOnTheFarSide(
            buildColourMark(node(), LevelData::drawColors[static_cast<size_t>(index)], kMarkSize));
    }

private:
    static constexpr float kMarkSize = 0.4f;
    static constexpr float kLean = 1.0472f;  // 60 degrees from upright

    // The play camera looks straight down, so an upright side would hardly show: the mark hangs
    // from the top of the side nearest the screen's top like a flap, its face turned up toward
    // the camera and its letter upright on screen. The tail, behind a resting sponge, is on the
    // other side.
    void hangOnTheFarSide(Node& mark) const {
        const Vec3 face(0.0f, std::sin(kLean), std::cos(kLean));  // toward the viewer
        const Vec3 up(0.0f, -std::cos(kLean), std::sin(kLean));   // along the mark, screen up
        const Vec3 hinge(0.0f, height * 0.5f - 0.04f, width * 0.5f);
        mark.setLocalPosition(hinge + up * (kMarkSize * 0.5f) + face * 0.01f);
        mark.setLocalRotation(math::lookRotation(-face, up));
    }
};

ColorEnum hueOf(int colourCode) {
    const int index = colourCode - kFirstColourCode;
    return LevelData::drawColors[static_cast<size_t>(index)];
}

bool isLevelColour(int colourCode) {
    const int index = colourCode - kFirstColourCode;
    return index >= 0 && index < static_cast<int>(LevelData::drawColors.size());
}

// What a tile of that colour code shows: its catalogue colour, or the bare tile's white.
Color surfaceOf(int colourCode) {
    const ColorManager* catalogue = GlobalRef::ColorManagerScript.get();
    const std::shared_ptr<Material> paint = catalogue && isLevelColour(colourCode)
                                                ? catalogue->colorFromEnum(hueOf(colourCode))
                                                : nullptr;
    return paint ? paint->color() : Color::fromHex(kBareTileHex);
}

// Ink on a light colour, paper on a dark one: a letter with no plate, so the colour around it
// still shows.
Color letterColourOn(Color surface) {
    const float luminance = 0.2126f * surface.r + 0.7152f * surface.g + 0.0722f * surface.b;
    return Color::fromHex(luminance > 0.3f ? kInkHex : kPaperHex);
}

// A letter `size` high lying on a tile face, no plate.
Node& buildTileLetter(Node& parent, ColorEnum hue, float size, Color surface) {
    Node& mark = parent.createChild("ColourMark");
    auto& text = mark.createChild("Letter").addComponent<TextMesh>();
    text.text = std::string(1, colourLetter(hue));
    text.fontSize = size;
    text.color = letterColourOn(surface);
    return mark;
}

// On a notebook tile: once the page is laid out, the tile's block is known and the letter of its
// goal colour goes in its middle.
class GoalColourMark : public Component {
public:
    void start() override {
        if (Settings::getInt(Keys::colourBlindAid, 0) == 0) return;
        for (const PathBlock* block : scene().findComponents<PathBlock>()) {
            if (block->targetNotebookTileTransform.get() != &node()) continue;
            if (!isLevelColour(block->goalColorInd)) return;
            Node& mark = buildTileLetter(node(), hueOf(block->goalColorInd), kGoalLetterShare,
                                         surfaceOf(block->goalColorInd));
            mark.setLocalPosition({0.0f, 0.0f, -0.08f});
            showIfReadable(mark);
            return;
        }
    }
};

// On a board tile: the letter of the colour the tile needs, large in its middle until the tile
// carries that colour, then small in its corner; the large letters are what is left to paint.
class TileColourMark : public Component {
public:
    void start() override {
        block_ = getComponent<PathBlock>();
        if (Settings::getInt(Keys::colourBlindAid, 0) == 0 || !block_ ||
            !isLevelColour(block_->goalColorInd)) {
            setEnabled(false);
            return;
        }
        Node& mark = buildTileLetter(node(), hueOf(block_->goalColorInd), kTileLetterShare,
                                     surfaceOf(block_->currentColInd));
        // Facing the camera, its letter upright on screen.
        mark.setLocalRotation(math::lookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
        mark_ = mark;
        letter_ = mark.getComponentInChildren<TextMesh>();
        restyle();
    }
    void update() override {
        if (block_ && block_->currentColInd != shownColour_) restyle();
    }

private:
    static constexpr float kDoneShare = 0.34f;
    static constexpr float kAbove = 0.13f;  // over the tile's top and its pattern

    void restyle() {
        if (!mark_ || !letter_ || !block_) return;
        shownColour_ = block_->currentColInd;
        const bool done = shownColour_ == block_->goalColorInd;
        letter_->fontSize = done ? kDoneShare : kTileLetterShare;
        letter_->color = letterColourOn(surfaceOf(shownColour_));
        mark_->setLocalPosition(done ? Vec3(0.3f, kAbove, -0.3f) : Vec3(0.0f, kAbove, 0.0f));
    }

    Ref<PathBlock> block_;
    Ref<Node> mark_;
    Ref<TextMesh> letter_;
    int shownColour_ = -1;
};
}  // namespace

void addTileColourMark(Node& pathTile) {
    pathTile.addComponent<TileColourMark>();
}

float colourMarkPixels(const Camera& camera, const Node& mark) {
    const TextMesh* letter = mark.getComponentInChildren<TextMesh>();
    if (!letter) return 0.0f;
    const float half = letter->fontSize * 0.5f;
    const Node& at = letter->node();
    const Vec3 low = camera.worldToScreenPoint(at.transformPoint({0.0f, -half, 0.0f}));
    const Vec3 high = camera.worldToScreenPoint(at.transformPoint({0.0f, half, 0.0f}));
    return glm::length(Vec2(high) - Vec2(low));
}

void showReadableGoalMarks(const NotebookController& notebook) {
    for (const Ref<Node>& tile : notebook.list)
        if (Node* mark = tile ? tile->findChild("ColourMark") : nullptr) showIfReadable(*mark);
}

void addGoalColourMark(Node& notebookTile) {
    notebookTile.addComponent<GoalColourMark>();
}

char colourLetter(ColorEnum hue) {
    const auto k = static_cast<size_t>(hue);
    return k < kLetters.size() ? kLetters[k] : '?';
}

Node& buildColourMark(Node& parent, ColorEnum hue, float size) {
    Node& mark = parent.createChild("ColourMark");
    static const std::shared_ptr<Mesh> plate = MeshBuilder::quad({1.0f, 1.0f});
    Node& back = mark.createChild("Plate");
    back.setLocalScale(Vec3(size, size, 1.0f));
    addRenderer(back, plate, litMaterial(kPaperHex));
    Node& letter = mark.createChild("Letter");
    letter.setLocalPosition({0.0f, 0.0f, -0.002f});
    auto& text = letter.addComponent<TextMesh>();
    text.text = std::string(1, colourLetter(hue));
    text.fontSize = size;
    text.color = Color::fromHex(kInkHex);
    return mark;
}

void addColourMarks(Node& spongeBody, float width, float height) {
    auto& marks = spongeBody.createChild("ColourMarks").addComponent<ColourMarks>();
    marks.width = width;
    marks.height = height;
}
