// The entry scene drawn off-screen: its title card, and the store notice over it, which the road
// waits for.
#include <gtest/gtest.h>

#include "content/entry/entry_scene_setup.h"
#include "content/scene_list.h"
#include "flow/entry_scene.h"
#include "flow/store_notice.h"
#include "platform/core/engine.h"
#include "platform/render/graphics.h"
#include "platform/render/screenshot.h"
#include "platform/started_platform.h"
#include "platform/store/settings.h"
#include "platform/store/store_report.h"
#include "platform/ui/button.h"
#include "registry/settings_keys.h"

namespace {

// A quarter of the reference resolution: 4 canvas units a pixel.
constexpr int kWidth = 270, kHeight = 585;

class EntryScreen : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(renderer, nullptr) << error;
        registerGameScenes(engine.scenes());
    }
    std::string error;
    Engine engine;
    RenderService* renderer = startPlatform(engine, RenderMode::Offscreen, kWidth, kHeight, error);
};

// A negative tutorial count routes nowhere, which keeps the title card up to be looked at.
TEST_F(EntryScreen, ShowsTheTitleCard) {
    Settings::setInt(Keys::TUTORIAL, -1);
    engine.scenes().loadScene(kEntrySceneName);
    engine.stepFrames(3);
    EXPECT_EQ(engine.activeScene().name(), kEntrySceneName);
    const auto screen = Graphics::readScreen();
    int ink = 0;
    for (int x = 0; x < kWidth; ++x) {
        const Color c = screen->pixel(x, kHeight / 2 + 50);  // through the title
        ink += c.r < 0.5f ? 1 : 0;
    }
    EXPECT_GT(ink, 10) << "the dark title on the light card";
    ASSERT_TRUE(Screenshot::saveFrame(testing::TempDir() + "entry_scene.png", 540, 1170, &error))
        << error;
}

// The first screen after the store was kept aside at start-up: the notice covers the title, and
// the player reads it before the road goes on.
TEST_F(EntryScreen, AStoreKeptAsideIsToldBeforeTheRoadGoesOn) {
    engine.service<StoreReport>()->keptAside = KeptAsideStore{
        KeptAsideStore::Reason::damaged, "/data/daub/settings.sqlite3.damaged-20261224-041500"};
    engine.scenes().loadScene(kEntrySceneName);
    engine.stepFrames(30);
    EXPECT_EQ(engine.activeScene().name(), kEntrySceneName);

    const auto screen = Graphics::readScreen();
    EXPECT_GT(screen->pixel(kWidth / 2, kHeight / 2 + 60).r, 0.9f) << "the light card";
    EXPECT_LT(screen->pixel(4, kHeight / 2).r, 0.8f) << "the title card darkened beside it";
    ASSERT_TRUE(Screenshot::saveFrame(testing::TempDir() + "entry_scene_store_notice.png", 540,
                                      1170, &error))
        << error;

    StoreNotice* notice = engine.activeScene().findComponent<StoreNotice>(true);
    ASSERT_NE(notice, nullptr);
    notice->closeButton->click();
    engine.stepFrames(2);
    EXPECT_EQ(engine.activeScene().name(), kTutorialSceneName);
}

}  // namespace
