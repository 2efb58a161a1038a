#pragma once
// PublisherServices: the outside services as the engine offers them to the game (analytics,
// social SDK, store review). The platform start-up adds it, once, with the state directory; the
// game reaches it with engine.service<PublisherServices>() and goes without when there is none.
#include <filesystem>
#include <optional>

#include "platform/core/engine.h"
#include "platform/services/analytics_sink.h"
#include "platform/services/social_sdk.h"
#include "platform/services/store_review.h"

class PublisherServices final : public FrameService {
public:
    explicit PublisherServices(std::optional<std::filesystem::path> stateDirectory)
        : analytics(std::move(stateDirectory)) {}

    AnalyticsSink analytics;
    SocialSdk socialSdk;
    StoreReview storeReview;
};
