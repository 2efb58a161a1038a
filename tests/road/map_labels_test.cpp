// Labels read the right way on the level map: an asymmetric "1L" drawn as the current block's
// number and as a UI label in one frame, read back from the screen; and the block numbers fit
// their blocks up to five digits.
#include <optional>

#include "content/ui_parts.h"
#include "flow/entry_scene.h"
#include "flow/level_selection_block.h"
#include "flow/level_selection_block_manager.h"
#include "platform/render/graphics.h"
#include "platform/render/text_mesh.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "registry/settings_keys.h"
#include "scenes/main_final_fixture.h"

namespace {

constexpr int kWidth = 540, kHeight = 1170;

bool ink(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b < 0.45f;
}

// "1L" reads the right way when the right fifth of its ink box holds only the foot of the L:
// ink low down, none in the upper half. Mirrored, the right fifth holds the stem of the 1.
struct InkBox {
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
};

std::optional<bool> readsOneL(const Texture& screen, int x0, int y0, int x1, int y1) {
    InkBox box;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (ink(screen.pixel(x, y))) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.bottom = std::min(box.bottom, y), box.top = std::max(box.top, y);
            }
    if (box.right - box.left < 8 || box.top - box.bottom < 8) return std::nullopt;
    const int fifth = box.right - (box.right - box.left) / 5;
    const int middle = (box.top + box.bottom) / 2;
    int upper = 0, lower = 0;
    for (int y = box.bottom; y <= box.top; ++y)
        for (int x = fifth; x <= box.right; ++x)
            if (ink(screen.pixel(x, y))) (y > middle ? upper : lower) += 1;
    return lower > 0 && upper == 0;
}

class MapLabels : public testing::Test, public MainFinalStage {
protected:
    MapLabels() : MainFinalStage(RenderMode::Offscreen, kWidth, kHeight) {}
    LevelSelectionBlockManager& openMapAt(int position) {
        Settings::setInt(Keys::TUTORIAL, 1);
        Settings::setInt(Keys::Rate_App, 1);
        Settings::setInt(Keys::IN_GAME_LVL, position);
        engine.scenes().loadScene(kLevelMapSceneName);
        engine.step();
        auto* map = engine.activeScene().findComponent<LevelSelectionBlockManager>();
        EXPECT_NE(map, nullptr);
        engine.stepSeconds(map->lvlTMP + 0.5);
        return *map;
    }
};

TEST_F(MapLabels, AnAsymmetricLabelReadsTheRightWayOnTheMapAndInTheUi) {
    ASSERT_EQ(startFailure, "");
    LevelSelectionBlockManager& map = openMapAt(12);
    TextMesh& number = *map.blocks[12]->levelNumText;
    number.text = "1L";
    Canvas& canvas = *engine.activeScene().findComponent<Canvas>();
    Node& uiLabel =
        uiNode(canvas.node(), "Probe", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {300, 200}, {20, 300}});
    label(uiLabel, "1L", 150, ui::kInk);
    engine.step();
    saveTestScreenshot("map_labels_540x1170.png", kWidth, kHeight);
    const auto screen = Graphics::readScreen();

    const Vec3 at = Camera::main()->worldToScreenPoint(number.node().position());
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    const std::optional<bool> onMap = readsOneL(*screen, x - 45, y - 25, x + 45, y + 25);
    ASSERT_TRUE(onMap) << "no label on the block";
    EXPECT_TRUE(*onMap) << "the map label is mirrored";

    const std::optional<Rect> rect = canvas.pixelRect(uiLabel, Screen::size());
    ASSERT_TRUE(rect);
    const std::optional<bool> inUi =
        readsOneL(*screen, static_cast<int>(rect->min.x), static_cast<int>(rect->min.y),
                  static_cast<int>(rect->max.x), static_cast<int>(rect->max.y));
    ASSERT_TRUE(inUi) << "no UI label";
    EXPECT_TRUE(*inUi) << "the UI label is mirrored";
}

// The widest numbers of each length, as the current block shows them: within the block's top.
TEST_F(MapLabels, NumbersUpToFiveDigitsFitTheirBlocks) {
    ASSERT_EQ(startFailure, "");
    for (const int position : {8, 98, 998, 9998, 99998}) {
        SCOPED_TRACE(position);
        LevelSelectionBlockManager& map = openMapAt(position);
        const LevelSelectionBlock& current = *map.blocks[static_cast<size_t>(position % 40)];
        const TextMesh& number = *current.levelNumText;
        ASSERT_EQ(number.text, std::to_string(position + 1));
        engine.step();
        float left = 1e9f, right = -1e9f;
        for (const Vec3& vertex : number.mesh().vertices()) {
            left = std::min(left, vertex.x);
            right = std::max(right, vertex.x);
        }
        ASSERT_LT(left, right) << "the number is drawn";
        EXPECT_LE((right - left) * number.node().lossyScale().x, 1.5f) << "the block is 1.6 wide";
    }
}

}  // namespace
