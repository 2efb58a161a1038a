#pragma once
// RateApp: from the shown level 10 on, asks the store's review service for its rating prompt when
// its scene starts, until one prompt has completed ("Rate_App" 1).
#include <memory>
#include <optional>

#include "platform/core/component.h"
#include "platform/services/store_review.h"

class RateApp : public Component {
public:
    void start() override;

private:
    Routine reviewRoutine();

    StoreReview* reviewManager_ = nullptr;
    std::optional<ReviewInfo> reviewInfo_;
};
