#pragma once
// StoreReview: the local adapter for the app store's in-app review. A review flow is requested,
// then launched with the information the request returned; both answer through an operation that
// a routine polls each frame until it is done. The prompt itself is the game's own rating dialog,
// set with setDialog; without one, a request fails.
#include <functional>
#include <memory>
#include <string>

struct ReviewInfo {
    int flow = 0;  // which request it answers
};

struct ReviewRequest {
    bool done = false;
    std::string error;  // empty on success
    ReviewInfo info;
};

struct ReviewLaunch {
    bool done = false;
    std::string error;  // empty on success
};

class StoreReview {
public:
    // Shows the prompt; calls `finished` when it closes (with an error text if it failed).
    using Dialog = std::function<void(std::function<void(std::string error)> finished)>;
    void setDialog(Dialog dialog) { dialog_ = std::move(dialog); }

    std::shared_ptr<const ReviewRequest> requestReviewFlow();
    std::shared_ptr<const ReviewLaunch> launchReviewFlow(const ReviewInfo& info);

private:
    Dialog dialog_;
    int flows_ = 0;
};
