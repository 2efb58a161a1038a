/*
 * Runs a review in two steps, each returning a shared operation object: requestReviewFlow numbers
 * a flow, and launchReviewFlow opens the dialog for it.
 */
#include "platform/services/store_review.h"

#include "platform/core/log.h"

std::shared_ptr<const ReviewRequest> StoreReview::requestReviewFlow() {
    auto request = std::make_shared<ReviewRequest>();
    // The request is done at once with or without a dialog; error tells the two apart.
    request->done = true;
    if (dialog_)
        request->info.flow = ++flows_;
    else
        request->error = "no rating dialog is set up";
    return request;
}

std::shared_ptr<const ReviewLaunch> StoreReview::launchReviewFlow(const ReviewInfo& info) {
    auto launch = std::make_shared<ReviewLaunch>();
    if (!dialog_ || info.flow == 0) {
        launch->done = true;
        launch->error = "no review flow was requested";
        return launch;
    }
    Log::info("Store review: prompt shown");
    // The dialog may close in a later frame; the operation lives until then.
    dialog_([launch](std::string error) {
        // The error is stored before done, so code that finds done set can read the outcome.
        launch->error = std::move(error);
        launch->done = true;
    });
    return launch;
}
