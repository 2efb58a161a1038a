#pragma once
// SocialSdk: the local adapter for the social network's SDK. Initialising succeeds at once and
// reports through its completion callback; the SDK's notice that its own screens hide or show the
// game goes to the visibility callback (the game sets its time scale there). App-activation
// events are recorded and logged.
#include <functional>

class SocialSdk {
public:
    using InitCallback = std::function<void()>;
    using VisibilityCallback = std::function<void(bool gameShown)>;

    bool isInitialized() const { return initialized_; }
    void initialize(InitCallback onInitComplete, VisibilityCallback onVisibilityChange);

    bool advertiserTrackingEnabled() const { return advertiserTracking_; }
    void setAdvertiserTrackingEnabled(bool enabled) { advertiserTracking_ = enabled; }

    void activateApp();
    int activations() const { return activations_; }

    // The SDK covering (false) or uncovering (true) the game with a screen of its own.
    void setGameShown(bool shown);

private:
    bool initialized_ = false;
    bool advertiserTracking_ = false;
    int activations_ = 0;
    VisibilityCallback onVisibilityChange_;
};
