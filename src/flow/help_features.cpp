// The help features of the game controller: coins, free-draw mode, timed prompts and hand hints,
// skipping a level, the hard-level offer and the bonus level. Sections: start-up, the frame's
// timers, free-draw, skipping, the hard-level offer, the bonus level.
#include "flow/game_controller.h"

#include <algorithm>

#include "flow/hard_level_controller.h"
#include "flow/level_system.h"
#include "painting/path_block.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/vignette.h"
#include "platform/store/settings.h"
#include "platform/ui/text.h"
#include "registry/global_ref.h"
#include "registry/settings_keys.h"
#include "services/mirvane_sauce.h"
#include "util/coins_text.h"

namespace {
constexpr int kFirstStartCoins = 300;
constexpr float kUntouchedBeforePrompt = 1.0f;
constexpr float kPromptDelayGrowth = 60.0f;
constexpr int kMaxPromptIndex = 2;
constexpr float kBonusVignette = 0.2f;

// Empty references are passed over, so callers need no check of their own.
void setActive(const Ref<Node>& node, bool active) {
    if (node) node->setActive(active);
}
}  // namespace

// --- start-up -------------------------------------------------------------------------------

void GameController::startUpHelp() {
    // A missing key reads as 0, so a first start gets the coins. Either a later level or a
    // remaining balance prevents the grant.
    if (Settings::getInt(Keys::IN_GAME_LVL, 0) == 0 && Settings::getInt(Keys::Money, 0) == 0)
        Settings::setInt(Keys::Money, kFirstStartCoins);
    currentMoney = Settings::getInt(Keys::Money, 0);
    showMoney();
    if (currentMoney < freeDrawModeCost) setActive(openFreeDrawConfirmationWindowBtn, false);
    // A stored free-draw mode is resumed by setting the fields directly; going through
    // setIsFreeDrawMode would charge for it again.
    if (Settings::getInt(Keys::IsFreeDraw, 0) == 1) {
        isInFreeDrawMode = true;
        setActive(openFreeDrawConfirmationWindowBtn, false);
        setActive(skipLevelBtn, true);
    }
    // Comes last because the hint button's visibility depends on the coins and the free-draw flag
    // set above.
    startUpHint();
}

void GameController::offerRetryHelp() {
    // The tutorial offers no paid help, and the hand would point at a button it does not show.
    if (isInFreeDrawMode || isTutorial) return;
    const int retries = Settings::getInt(Keys::RETRIES, 0);
    if (retries == 1) {
        playHandHint();
    } else if (retries > 1 && !isBonusLevel) {
        openFreeDrawConfirmationWindow();
    }
}

void GameController::showMoney() {
    if (moneyText) moneyText->text = coinsText(currentMoney);
}

// From 300 coins, a price of 200 leaves 100, and a price of -100 gives 400. The field is changed
// first because both the display and the store take their value from it.
void GameController::spendCoins(int price) {
    currentMoney -= price;
    showMoney();
    Settings::setInt(Keys::Money, currentMoney);
}

void GameController::playHandHint() {
    if (freeDrawAnimator) freeDrawAnimator->setTrigger(kHintTrigger);
    setActive(HandHelperIcon, true);
}

// --- the frame's timers ---------------------------------------------------------------------

// The untouched time reads the raw pointer: a press held on a button counts as a touch.
void GameController::updateHelpTimers(float dt) {
    timeSinceTouchedScreen = Input::getMouseButton(0) ? 0.0f : timeSinceTouchedScreen + dt;
    const bool helpAllowed = !isTutorial && !isBonusLevel;
    // The counter restarts with each prompt while the threshold grows, so with the default of 60
    // the waits are 60, 120 and 180 seconds, and the index limit of 2 allows three prompts. An
    // attempt counts even when the window declines to open, for instance for lack of coins.
    if (timeForFreeDrawCnt > timeBeforeShowPromtForFreeDraw &&
        timeSinceTouchedScreen > kUntouchedBeforePrompt && msgTriggeCnt <= kMaxPromptIndex &&
        helpAllowed) {
        openFreeDrawConfirmationWindow();
        timeBeforeShowPromtForFreeDraw += kPromptDelayGrowth;
        timeForFreeDrawCnt = 0.0f;
        ++msgTriggeCnt;
    }
    // With the default times the hand comes at 30 seconds, ahead of the first prompt at 60. The
    // flag keeps it to one showing, and is set only if there is an animator to trigger.
    if (timeForFreeDrawCnt > timeBeforeShowOnlyHandForFreeDraw &&
        !triggeredHandAnimationForFreeDraw && helpAllowed && freeDrawAnimator) {
        freeDrawAnimator->setTrigger(kHintTrigger);
        triggeredHandAnimationForFreeDraw = true;
        setActive(HandHelperIcon, true);
    }
    // Buying free-draw sets the counter to zero, so these 15 seconds by default run from the
    // purchase; when the mode was resumed at start-up they run from the level's start.
    if (timeForFreeDrawCnt > timeBeforeShowOnlyHandForSkipLevel &&
        !triggeredHandAnimationForSkipLevel && isInFreeDrawMode && helpAllowed) {
        playHandHint();
        triggeredHandAnimationForSkipLevel = true;
    }
    // Time stands still while the purchase window is open, so no further prompt or hand falls due
    // behind it.
    if (!isFreeDrawConfirmationWindowOpen) timeForFreeDrawCnt += dt;
    updateHint();
}

// --- free-draw ------------------------------------------------------------------------------

void GameController::openFreeDrawConfirmationWindow() {
    if (isGameOver || isTutorial || currentMoney < freeDrawModeCost || isInFreeDrawMode) return;
    setActive(freeDrawModeConfirmationWindow, true);
    isFreeDrawConfirmationWindowOpen = true;
}

void GameController::clickOnGetFreeDrawBtn() {
    setIsFreeDrawMode(true);
}

// The charge is the default cost whatever freeDrawModeCost says; the cost only gates the offer.
void GameController::setIsFreeDrawMode(bool on) {
    // Stored as well as set, so that startUpHelp finds the mode again after a reload.
    Settings::setInt(Keys::IsFreeDraw, on ? 1 : 0);
    isInFreeDrawMode = on;
    setActive(openFreeDrawConfirmationWindowBtn, false);
    spendCoins(kFreeDrawPrice);
    setActive(skipLevelBtn, true);
    setActive(HandHelperIcon, false);
    // Restarts the wait for the hand that points out skipping, which would otherwise include the
    // time played before the purchase.
    timeForFreeDrawCnt = 0.0f;
    closeFreeDrawConfrimationWindow();
}

void GameController::closeFreeDrawConfrimationWindow() {
    setActive(freeDrawModeConfirmationWindow, false);
    isFreeDrawConfirmationWindowOpen = false;
}

// --- skipping -------------------------------------------------------------------------------

void GameController::openSkipLevelConfirmationWindow() {
    if (isGameOver) return;
    setActive(SkipLevelConfirmationWindow, true);
    isSkipLevelConfirmationWindowOpen = true;
}

void GameController::closeSkipLevelConfrimationWindow() {
    setActive(SkipLevelConfirmationWindow, false);
    isSkipLevelConfirmationWindowOpen = false;
}

void GameController::SkipLevel() {
    // The tiles are painted before gameWon, so the end sequence starts with the board already
    // coloured.
    ColorAllBlocksCorrectly();
    gameWon();
    // The frame check must not win the level a second time should the board come out solved.
    gameOver = true;
}

void GameController::ColorAllBlocksCorrectly() {
    for (const Ref<PathBlock>& tile : pathBlocks)
        if (tile) tile->ColorCorrectly();
}

// --- the hard-level offer -------------------------------------------------------------------

void GameController::LoadHardLevel() {
    startHardLevel();
}

void GameController::startHardLevel() {
    Settings::transaction([this] {
        Settings::setInt(Keys::IsHardLevel, 1);
        if (!showHardLevel) return;
        for (const char* key : {Keys::IN_GAME_LVL, Keys::IN_GAME_HARD_LVL, Keys::CURR_HARD_LVL_IND})
            Settings::setInt(key, Settings::getInt(key, 1) - 1);
    });
    scene().engine().scenes().loadScene(scene().buildIndex());
}

void GameController::skipBonusLevel() {
    Log::debug(std::string("SHOW HARD LEVEL: ") + (showHardLevel ? "True" : "False"));
    if (showHardLevel) {
        reportDeclinedHardLevel();
        scene().engine().scenes().loadScene(scene().buildIndex());
        return;
    }
    if (skipBonusClicked) return;
    if (LevelSystem* progression = GlobalRef::levelSystemScript.get()) progression->setNextLevel();
    scene().engine().scenes().loadScene(scene().buildIndex());
    skipBonusClicked = true;
}

// The counter already stands past the slot: the declined level is one back, as is its index.
void GameController::reportDeclinedHardLevel() const {
    const LevelSystem* progression = GlobalRef::levelSystemScript.get();
    std::string name;
    if (progression && !progression->hardLevelFiles.empty()) {
        const int last = static_cast<int>(progression->hardLevelFiles.size()) - 1;
        const int index = std::clamp(Settings::getInt(Keys::CURR_HARD_LVL_IND, 1) - 1, 0, last);
        name = progression->hardLevelFiles[static_cast<size_t>(index)].name;
    }
    MirvaneSauce::OnGameFinished(true, 0, Settings::getInt(Keys::IN_GAME_LVL, 0) - 1, name);
}

// --- the bonus level ------------------------------------------------------------------------

void GameController::displayBonusLevelIndicator() {
    currentMoney = Settings::getInt(Keys::Money, 0) - kFreeDrawPrice;
    Settings::setInt(Keys::Money, currentMoney);
    showMoney();
    showBonusLevelIndicator();
}

void GameController::showBonusLevelIndicator() {
    setActive(levelCircles, false);
    if (currentLVLText) currentLVLText->text = "BONUS";
    isBonusLevel = true;
    if (floorMeshRenderer && floorBonusMaterial)
        floorMeshRenderer->setSharedMaterial(floorBonusMaterial);
    if (volume) {
        volume->intensity = kBonusVignette;
        volume->setEnabled(true);  // off on other levels, where it would cost a pass for nothing
    }
}
