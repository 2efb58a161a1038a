/*
 * Connects the game to the publisher's social SDK and analytics. Its node is kept across scene
 * loads, and start sets consent, starts the SDK and then calls the handOver callback without
 * checking whether the SDK came up. AfterIosPopup can later replace the consent value and hand
 * over again. The game-event methods build a progression name from the stored settings and send it
 * with a status.
 */
#include "services/mirvane_sauce.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/services/analytics_event.h"
#include "platform/services/publisher_services.h"
#include "platform/store/settings.h"
#include "platform/ui/canvas_group.h"
#include "registry/settings_keys.h"

namespace {
constexpr int kTrackingAllowed = 3;

PublisherServices* services() {
    return Engine::currentService<PublisherServices>();
}

// Without publisher services the event is dropped silently, so callers need no check of their own.
void sendProgression(ProgressionStatus status, const std::string& name,
                     std::optional<int> score = std::nullopt) {
    if (PublisherServices* publisher = services())
        publisher->analytics.send(progressionEvent(status, name, score));
}
}  // namespace

void MirvaneSauce::awake() {
    // Built on a root node of the entry scene, so the whole node survives.
    if (!node().parent()) scene().engine().scenes().keepAcrossLoads(node());
}

void MirvaneSauce::start() {
    consent = true;
    InitMirvaneSauce();
}

// The found component is cached. The persistent scene is searched as well, because awake may have
// asked for the node to be kept there. A failed search is repeated on the next call.
MirvaneSauce* MirvaneSauce::Instance() {
    if (_instance) return _instance.get();
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    SceneManager& scenes = engine->scenes();
    MirvaneSauce* found = scenes.activeScene().findComponent<MirvaneSauce>(true);
    if (!found) found = scenes.persistentScene().findComponent<MirvaneSauce>(true);
    _instance = found;
    return found;
}

void MirvaneSauce::InitMirvaneSauce() {
    consent = true;
    startSocialSdk();
    // The analytics sink opens with the platform; nothing is left to start here.
    handOverToEntryScene();
}

void MirvaneSauce::startSocialSdk() {
    PublisherServices* publisher = services();
    if (!publisher) return;
    SocialSdk& sdk = publisher->socialSdk;
    // An SDK that is already running gets only the current consent and a new activation;
    // initialize is not called twice.
    if (sdk.isInitialized()) {
        sdk.setAdvertiserTrackingEnabled(consent);
        sdk.activateApp();
        return;
    }
    // The callback takes a copy of consent, so it does not depend on this component still being
    // alive. It does hold sdk by reference, which must outlive it.
    const bool tracking = consent;
    sdk.initialize(
        [&sdk, tracking] {
            if (!sdk.isInitialized()) {
                Log::info("The social SDK failed to initialise");
                return;
            }
            sdk.setAdvertiserTrackingEnabled(tracking);
            sdk.activateApp();
        },
        [](bool gameShown) { Time::setTimeScale(gameShown ? 1.0f : 0.0f); });
}

void MirvaneSauce::AfterIosPopup(int allow) {
    for (Node* finish : scene().findNodesWithTag("Finish"))
        if (auto* group = finish->getComponent<CanvasGroup>()) group->alpha = 1.0f;
    consent = allow == kTrackingAllowed;
    handOverToEntryScene();
}

// The callback is optional, and it has to bear more than one call, since both InitMirvaneSauce and
// AfterIosPopup end here.
void MirvaneSauce::handOverToEntryScene() {
    if (handOver) handOver();
}

// While TUTORIAL is 0 or missing, every level reports as "Tutorial". After that, level 4 named "x"
// gives "Level 5 - x", or just "Level 5" when random levels are on.
std::string MirvaneSauce::progressionName(int level, const std::string& levelName) {
    if (Settings::getInt(Keys::TUTORIAL, 0) == 0) return "Tutorial";
    const std::string number = "Level " + std::to_string(level + 1);
    if (Settings::getInt(Keys::IS_RANDOM_LVLS, 0) == 1) return number;
    return number + " - " + levelName;
}

void MirvaneSauce::OnGameStarted(int level, const std::string& levelName) {
    sendProgression(ProgressionStatus::Start, progressionName(level, levelName));
}

void MirvaneSauce::OnGameFinished(bool levelComplete, int score, int level,
                                  const std::string& levelName) {
    sendProgression(levelComplete ? ProgressionStatus::Complete : ProgressionStatus::Fail,
                    progressionName(level, levelName), score);
}

void MirvaneSauce::onCustomEvent(const std::string&) {}
