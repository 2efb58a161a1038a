/*
 * At its scene's start a stored level and flag decide whether the routine runs. The routine
 * requests the review info, launches the prompt with it and stores the flag only after a launch
 * without an error, so a failed try is repeated at a later start.
 */
#include "services/rate_app.h"

#include "platform/services/publisher_services.h"
#include "platform/store/settings.h"
#include "registry/settings_keys.h"

namespace {
constexpr int kFirstAskedShownLevel = 10;
}

void RateApp::start() {
    // The stored level counts from 0: a stored 9 is shown level 10, the first that asks.
    const int shownLevel = Settings::getInt(Keys::IN_GAME_LVL, 0) + 1;
    if (shownLevel >= kFirstAskedShownLevel && Settings::getInt(Keys::Rate_App, 0) == 0)
        startRoutine(reviewRoutine());
}

Routine RateApp::reviewRoutine() {
    auto* publisher = Engine::currentService<PublisherServices>();
    if (!publisher) co_return;
    reviewManager_ = &publisher->storeReview;
    const std::shared_ptr<const ReviewRequest> request = reviewManager_->requestReviewFlow();
    while (!request->done) co_await Wait::nextFrame();
    if (!request->error.empty()) co_return;
    reviewInfo_ = request->info;
    co_await Wait::endOfFrame();
    const std::shared_ptr<const ReviewLaunch> launch =
        reviewManager_->launchReviewFlow(*reviewInfo_);
    while (!launch->done) co_await Wait::nextFrame();
    reviewInfo_.reset();
    if (launch->error.empty()) Settings::setInt(Keys::Rate_App, 1);
}
