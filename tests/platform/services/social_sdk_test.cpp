// The social SDK adapter and the store-review adapter, as the game's start-up and rating prompt
// drive them.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/publisher_services.h"

namespace {

struct Services : testing::Test {
    Engine engine;
    // The engine owns the service and is used to create it, so it must be declared first. The log
    // capture comes last and sees only what the test itself causes.
    PublisherServices& services = engine.addService<PublisherServices>(std::nullopt);
    Log::Capture log;
};

TEST_F(Services, TheSdkInitialisesAndReportsCompletion) {
    SocialSdk& sdk = services.socialSdk;
    EXPECT_FALSE(sdk.isInitialized());
    bool initialisedWhenCalled = false;
    // The callback reads the flag at the moment it runs, which shows that the SDK is marked as
    // initialised before it reports back. No engine step is needed in between.
    sdk.initialize([&] { initialisedWhenCalled = sdk.isInitialized(); }, nullptr);
    EXPECT_TRUE(initialisedWhenCalled);
    EXPECT_TRUE(sdk.isInitialized());
}

TEST_F(Services, TheSdkHidingTheGameReachesTheVisibilityCallback) {
    SocialSdk& sdk = services.socialSdk;
    // Hiding sets the time scale to 0, which halts game time; showing sets it back to 1.
    sdk.initialize(nullptr, [](bool shown) { Time::setTimeScale(shown ? 1.0f : 0.0f); });
    sdk.setGameShown(false);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    sdk.setGameShown(true);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Services, AppActivationsAreRecordedWithTheTrackingFlag) {
    SocialSdk& sdk = services.socialSdk;
    sdk.initialize(nullptr, nullptr);
    // Set before the activation, because the logged line states the flag as it is at that time.
    sdk.setAdvertiserTrackingEnabled(true);
    sdk.activateApp();
    EXPECT_EQ(sdk.activations(), 1);
    EXPECT_TRUE(sdk.advertiserTrackingEnabled());
    EXPECT_TRUE(log.contains("Social SDK: app activated (advertiser tracking on)"));
}

TEST_F(Services, WithoutARatingDialogAReviewRequestFails) {
    const auto request = services.storeReview.requestReviewFlow();
    EXPECT_TRUE(request->done);
    EXPECT_EQ(request->error, "no rating dialog is set up");
}

TEST_F(Services, AReviewLaunchEndsWhenTheDialogCloses) {
    // Keeps the function the dialog must call when it closes, so the test decides when that
    // happens.
    std::function<void(std::string)> closeDialog;
    services.storeReview.setDialog([&](auto finished) { closeDialog = std::move(finished); });

    const auto request = services.storeReview.requestReviewFlow();
    // The request is done at once and opens no dialog; it only supplies the info that the launch
    // needs.
    ASSERT_TRUE(request->done);
    ASSERT_EQ(request->error, "");
    const auto launch = services.storeReview.launchReviewFlow(request->info);
    EXPECT_FALSE(launch->done) << "the dialog is still open";
    // Passing frames must not end the launch; only the dialog's own call does.
    engine.stepFrames(3);
    EXPECT_FALSE(launch->done);
    closeDialog("");
    EXPECT_TRUE(launch->done);
    EXPECT_EQ(launch->error, "");
}

TEST_F(Services, AFailedDialogIsAFailedLaunch) {
    // This dialog reports its result while it is still being opened, so the launch is already done
    // when it is returned.
    services.storeReview.setDialog(
        [](auto finished) { finished("the dialog could not be shown"); });
    const auto launch =
        services.storeReview.launchReviewFlow(services.storeReview.requestReviewFlow()->info);
    EXPECT_TRUE(launch->done);
    EXPECT_EQ(launch->error, "the dialog could not be shown");
}

TEST_F(Services, ALaunchNeedsARequestedFlow) {
    // The dialog would succeed if it were opened, so the error can only come from the info, which
    // no request supplied.
    services.storeReview.setDialog([](auto finished) { finished(""); });
    const auto launch = services.storeReview.launchReviewFlow(ReviewInfo{});
    EXPECT_TRUE(launch->done);
    EXPECT_EQ(launch->error, "no review flow was requested");
}

}  // namespace
