#include "content/main_final/colour_marks.h"

#include <array>
#include <cmath>
#include <memory>

#include "content/main_final/art_parts.h"
#include "core/components/level_data.h"
#include "painting/path_block.h"
#include "platform/math/rotation.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/text_mesh.h"
#include "platform/store/settings.h"
#include "player/draw_object.h"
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

// On a notebook tile: once the page is laid out, the tile's block is known and the mark goes in
// the tile's lower right corner, clear of the stamp in its middle.
class GoalColourMark : public Component {
public:
    void start() override {
        if (Settings::getInt(Keys::colourBlindAid, 0) == 0) return;
        for (const PathBlock* block : scene().findComponents<PathBlock>()) {
            if (block->targetNotebookTileTransform.get() != &node()) continue;
            const int index = block->goalColorInd - kFirstColourCode;
            if (index < 0 || index >= static_cast<int>(LevelData::drawColors.size())) return;
            Node& mark =
                buildColourMark(node(), LevelData::drawColors[static_cast<size_t>(index)], 0.42f);
            mark.setLocalPosition({0.27f, -0.27f, -0.08f});
            return;
        }
    }
};
}  // namespace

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
    addRenderer(back, plate, litMaterial("#FFFDF8"));
    Node& letter = mark.createChild("Letter");
    letter.setLocalPosition({0.0f, 0.0f, -0.002f});
    auto& text = letter.addComponent<TextMesh>();
    text.text = std::string(1, colourLetter(hue));
    text.fontSize = size;
    text.color = Color::fromHex("#4A3F55");
    return mark;
}

void addColourMarks(Node& spongeBody, float width, float height) {
    auto& marks = spongeBody.createChild("ColourMarks").addComponent<ColourMarks>();
    marks.width = width;
    marks.height = height;
}
