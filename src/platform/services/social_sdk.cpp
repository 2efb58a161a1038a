/*
 * Keeps the adapter's state in memory: initialize stores the visibility callback that setGameShown
 * later calls, and activations are counted and logged.
 */
#include "platform/services/social_sdk.h"

#include "platform/core/log.h"

void SocialSdk::initialize(InitCallback onInitComplete, VisibilityCallback onVisibilityChange) {
    onVisibilityChange_ = std::move(onVisibilityChange);
    initialized_ = true;
    // Called last, so the callback already sees isInitialized() return true.
    if (onInitComplete) onInitComplete();
}

void SocialSdk::activateApp() {
    ++activations_;
    Log::info(std::string("Social SDK: app activated (advertiser tracking ") +
              (advertiserTracking_ ? "on)" : "off)"));
}

void SocialSdk::setGameShown(bool shown) {
    if (onVisibilityChange_) onVisibilityChange_(shown);
}
