// The level map drawn off-screen: the camera travels up the path to the current block, whose
// outline and arrow stand out among the pastel blocks.
#include <gtest/gtest.h>

#include "content/scene_list.h"
#include "flow/entry_scene.h"
#include "flow/level_selection_block.h"
#include "flow/level_selection_block_manager.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/screenshot.h"
#include "platform/started_platform.h"
#include "platform/store/settings.h"
#include "registry/settings_keys.h"

namespace {

// Half the saved picture's 540 by 1170 in each direction, so both have the same proportions.
constexpr int kWidth = 270, kHeight = 585;

TEST(LevelMapScreen, TravelsToTheCurrentBlockAndShowsIt) {
    std::string error;
    Engine engine;
    ASSERT_NE(startPlatform(engine, RenderMode::Offscreen, kWidth, kHeight, error), nullptr)
        << error;
    registerGameScenes(engine.scenes());
    // Stored before the scene loads, so the map opens with level 12 as the current one; the test
    // then looks at index 12 of the blocks.
    Settings::setInt(Keys::IN_GAME_LVL, 12);
    engine.scenes().loadScene(kLevelMapSceneName);
    engine.step();
    auto* map = engine.activeScene().findComponent<LevelSelectionBlockManager>();
    ASSERT_NE(map, nullptr);
    // Waits for the map's own travel time plus half a second of margin, after which the panel must
    // be showing.
    engine.stepSeconds(map->lvlTMP + 0.5);
    ASSERT_TRUE(map->loadNewLevelPanel->activeInHierarchy());

    const Node& current = map->blocks[12]->node();
    const Vec3 onScreen = Camera::main()->worldToScreenPoint(current.position());
    // The tolerance is a tenth of each side: 27 pixels around 135 across, and 58.5 around 292.5
    // up.
    EXPECT_NEAR(onScreen.x, kWidth / 2.0f, kWidth * 0.1f) << "the camera arrived over it";
    EXPECT_NEAR(onScreen.y, kHeight / 2.0f, kHeight * 0.1f);
    ASSERT_TRUE(Screenshot::saveFrame(testing::TempDir() + "level_map.png", 540, 1170, &error))
        << error;
    const auto screen = Graphics::readScreen();
    // The block's projected position is cut to whole pixels, so the colour is sampled where the
    // block was drawn even if the camera stops slightly off centre.
    const Color centre = screen->pixel(static_cast<int>(onScreen.x), static_cast<int>(onScreen.y));
    EXPECT_LT(centre.g, 0.95f) << "a coloured block, not the background";
}

}  // namespace
