// Haptic requests: recorded with their time, and felt as rumbles of three strengths.
#include <gtest/gtest.h>

#include <vector>

#include "platform/haptics/haptics.h"

namespace {

// Notes every rumble it is asked for.
class RecordingRumble final : public RumbleDevice {
public:
    // The list is kept by reference because the test gives the device itself away to the service
    // and can only read the rumbles through its own vector. That vector must be alive whenever
    // rumble() runs.
    explicit RecordingRumble(std::vector<Rumble>& felt) : felt_(felt) {}
    bool rumble(float low, float high, int milliseconds) override {
        felt_.push_back({low, high, milliseconds});
        return true;
    }

private:
    std::vector<Rumble>& felt_;
};

TEST(Haptics, RecordsEveryRequestWithItsKindAndEngineTime) {
    Engine engine;
    Haptics& haptics = engine.addService<Haptics>();
    // The service is reachable without the engine, through the static find(), and must be the very
    // object that addService() returned.
    EXPECT_EQ(Haptics::find(), &haptics);
    haptics.perform(HapticFeedback::VIRTUAL_KEY);
    // Six frames of 1/60 s bring the engine's time to 0.1. The first request came before any step
    // and so stands at exactly 0, while the later two share one time and must still be kept apart,
    // in call order.
    engine.stepFrames(6);
    haptics.perform(HapticFeedback::LONG_PRESS);
    haptics.perform(HapticFeedback::CONTEXT_CLICK);

    const auto& requests = haptics.requests();
    // ASSERT ends the test here on a wrong count, so the indexing below cannot run past the end.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].kind, HapticFeedback::VIRTUAL_KEY);
    EXPECT_DOUBLE_EQ(requests[0].time, 0.0);
    EXPECT_EQ(requests[1].kind, HapticFeedback::LONG_PRESS);
    EXPECT_NEAR(requests[1].time, 0.1, 1e-9);
    EXPECT_EQ(requests[2].kind, HapticFeedback::CONTEXT_CLICK);
    EXPECT_NEAR(requests[2].time, 0.1, 1e-9);
}

TEST(Haptics, KindsKeepTheirAndroidValues) {
    EXPECT_EQ(static_cast<int>(HapticFeedback::LONG_PRESS), 0);
    // The values are not consecutive, so an enumerator inserted or reordered without an explicit
    // number would show up here.
    EXPECT_EQ(static_cast<int>(HapticFeedback::VIRTUAL_KEY), 1);
    EXPECT_EQ(static_cast<int>(HapticFeedback::CONTEXT_CLICK), 6);
}

TEST(Haptics, LongPressIsHeavierAndLongerThanAKeyTapWhichOutweighsAClick) {
    // Weight is the summed strength of both motors times the duration: strengths 0.5 and 0.25 over
    // 20 ms would weigh 15. It catches a rumble that is longer but so faint that it feels lighter.
    auto weight = [](HapticFeedback kind) {
        const Rumble r = rumbleFor(kind);
        return (r.lowFrequency + r.highFrequency) * static_cast<float>(r.milliseconds);
    };
    const Rumble heavy = rumbleFor(HapticFeedback::LONG_PRESS);
    const Rumble tap = rumbleFor(HapticFeedback::VIRTUAL_KEY);
    const Rumble click = rumbleFor(HapticFeedback::CONTEXT_CLICK);
    EXPECT_GT(heavy.milliseconds, tap.milliseconds);
    EXPECT_GT(tap.milliseconds, click.milliseconds);
    EXPECT_GT(weight(HapticFeedback::LONG_PRESS), weight(HapticFeedback::VIRTUAL_KEY));
    EXPECT_GT(weight(HapticFeedback::VIRTUAL_KEY), weight(HapticFeedback::CONTEXT_CLICK));
    for (const Rumble& r : {heavy, tap, click}) {
        EXPECT_GE(r.lowFrequency, 0.0f);
        EXPECT_LE(r.lowFrequency, 1.0f);
        // The low motor may rest, but the high one must run for each kind, so no request goes
        // unfelt.
        EXPECT_GT(r.highFrequency, 0.0f);
        EXPECT_LE(r.highFrequency, 1.0f);
    }
}

TEST(Haptics, EveryRequestIsFeltAsTheRumbleOfItsKind) {
    Engine engine;
    std::vector<Rumble> felt;
    Haptics& haptics = engine.addService<Haptics>(std::make_unique<RecordingRumble>(felt));
    // The order differs from both the enum values and the weights, so a device called in any order
    // but that of the requests fails.
    const HapticFeedback kinds[] = {HapticFeedback::CONTEXT_CLICK, HapticFeedback::LONG_PRESS,
                                    HapticFeedback::VIRTUAL_KEY};
    for (HapticFeedback kind : kinds) haptics.perform(kind);
    ASSERT_EQ(felt.size(), 3u);
    for (size_t i = 0; i < felt.size(); ++i) {
        const Rumble expected = rumbleFor(kinds[i]);
        // Strengths are compared exactly, since they must reach the device without scaling or
        // rounding.
        EXPECT_EQ(felt[i].lowFrequency, expected.lowFrequency) << i;
        EXPECT_EQ(felt[i].highFrequency, expected.highFrequency) << i;
        EXPECT_EQ(felt[i].milliseconds, expected.milliseconds) << i;
    }
}

TEST(Haptics, AnEngineWithoutHapticsHasNone) {
    Engine engine;
    // An engine is alive here, so find() must depend on the service having been added and not
    // merely on an engine existing.
    EXPECT_EQ(Haptics::find(), nullptr);
}

}  // namespace
