// A cold start as the player sees it: the title shows for a moment (kTitleSeconds at most) before
// the tutorial, a touch goes on at once, and the title is drawn on phones upright and on their
// side.
#include "content/entry/entry_scene_setup.h"
#include "flow/entry_scene.h"
#include "road/screens.h"
#include "scenes/main_final_fixture.h"

namespace {

class Title : public testing::TestWithParam<ScreenSize>, public MainFinalStage {
protected:
    Title() : MainFinalStage(RenderMode::Offscreen, GetParam().first, GetParam().second) {}
    // Game seconds the entry scene stays, from its load; steps at most two seconds.
    double secondsOnTheTitle(double touchAfter = -1.0) {
        engine.scenes().loadScene(kEntrySceneName);
        engine.step();
        const double start = engine.clock().time;
        bool touched = false, drawn = false;
        while (engine.activeScene().name() == kEntrySceneName &&
               engine.clock().time - start < 2.0) {
            if (!drawn && engine.clock().time - start > 0.3) {
                saveTestScreenshot("title_" + screenName({GetParam(), 0}) + ".png",
                                   GetParam().first, GetParam().second);
                drawn = true;
            }
            if (touchAfter >= 0.0 && !touched && engine.clock().time - start >= touchAfter) {
                pointer(InputEventType::PointerDown, {100.0f, 100.0f});
                pointer(InputEventType::PointerUp, {100.0f, 100.0f});
                touched = true;
                continue;
            }
            engine.step();
        }
        return engine.clock().time - start;
    }
};

TEST_P(Title, ShowsForAMomentBeforeTheTutorialAndATouchGoesOn) {
    ASSERT_EQ(startFailure, "");
    const double shown = secondsOnTheTitle();
    EXPECT_EQ(engine.activeScene().name(), kTutorialSceneName);
    EXPECT_GT(shown, 0.5) << "seen";
    EXPECT_LT(shown, 1.0) << "not kept waiting";
    const double skipped = secondsOnTheTitle(0.2);
    EXPECT_LT(skipped, 0.3) << "the touch went on";
}

INSTANTIATE_TEST_SUITE_P(Screens, Title,
                         testing::Values(ScreenSize{540, 1170}, ScreenSize{1080, 2340},
                                         ScreenSize{1170, 540}),
                         screenName);

}  // namespace
