// The vibrations controller: the three kinds, the switch read at every request, the delayed tap.
#include <gtest/gtest.h>

#include "audio/vibrations_controller.h"
#include "platform/core/engine.h"
#include "platform/haptics/haptics.h"
#include "platform/store/memory_store.h"
#include "platform/store/settings.h"
#include "registry/global_ref.h"
#include "registry/settings_keys.h"

namespace {

// Runs a VibrationsController inside a real engine and reads back the requests that reach the
// haptics service. The controller gets one frame to start before a test body runs. A test then
// asks for vibrations, moves the engine clock on where a delay matters, and compares the recorded
// kinds and times.
struct Vibrations : testing::Test {
    Vibrations() {
        engine.addService<SettingsService>(std::make_unique<MemoryStore>());
        controller =
            &engine.activeScene().createNode("Vibrations").addComponent<VibrationsController>();
        engine.step();
    }
    const std::vector<HapticRequest>& requests() const { return haptics.requests(); }
    void stepFor(double seconds) {
        // The target is fixed once. The 1e-9 slack stops rounding in the added-up clock from
        // costing an extra frame.
        const double until = engine.clock().time + seconds;
        while (engine.clock().time + 1e-9 < until) engine.step();
    }
    void tap() { controller->TapVibratePattern({0, 20, 0, 20, 0}, -1); }

    Engine engine;
    // Member initialisers run before the constructor body, so the service exists when the
    // controller starts. It must stay declared after the engine.
    Haptics& haptics = engine.addService<Haptics>();
    VibrationsController* controller = nullptr;
};

TEST_F(Vibrations, RegistersWhenTheSceneStarts) {
    EXPECT_EQ(GlobalRef::vibrationsController.get(), controller);
}

TEST_F(Vibrations, HeavyAndLightAskAtOnceForTheirKinds) {
    controller->VibrateHeavy();
    controller->VibrateLight();
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[0].kind, HapticFeedback::LONG_PRESS);
    EXPECT_EQ(requests()[1].kind, HapticFeedback::CONTEXT_CLICK);
}

TEST_F(Vibrations, TheTapIsOneKeyTapATenthOfASecondLater) {
    const double asked = engine.clock().time;
    tap();
    EXPECT_TRUE(requests().empty());
    stepFor(0.3);
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].kind, HapticFeedback::VIRTUAL_KEY);
    // A delayed request can only fire on a frame, hence the tolerance of one sixtieth of a second.
    EXPECT_NEAR(requests()[0].time - asked, VibrationsController::kTapDelay, 1.0 / 60.0 + 1e-6);
}

TEST_F(Vibrations, TapsNeverCancelEachOther) {
    tap();
    // Half the delay, so the first tap is still waiting when the second is asked.
    stepFor(0.05);
    tap();
    stepFor(0.3);
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_NEAR(requests()[1].time - requests()[0].time, 0.05, 1.0 / 60.0 + 1e-6);
}

TEST_F(Vibrations, WithTheSwitchOffNothingReachesTheHaptics) {
    Settings::setInt(Keys::_usingVibrations, 0);
    controller->VibrateHeavy();
    controller->VibrateLight();
    tap();
    stepFor(0.3);
    EXPECT_TRUE(requests().empty());
    Settings::setInt(Keys::_usingVibrations, 1);
    controller->VibrateLight();
    EXPECT_EQ(requests().size(), 1u) << "the switch is read at every request";
}

TEST_F(Vibrations, ATapAskedBeforeTheSwitchGoesOffStillFires) {
    tap();
    // The switch changes while the tap is waiting, which shows that the delay's end does not
    // consult it.
    Settings::setInt(Keys::_usingVibrations, 0);
    stepFor(0.3);
    EXPECT_EQ(requests().size(), 1u);
}

}  // namespace
