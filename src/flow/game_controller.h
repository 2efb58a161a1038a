#pragma once
// GameController: runs one level from its start to its end. At scene start it has the level chosen
// and built and collects its tiles and sponges; each frame it checks whether the board is solved;
// gameWon writes the keys, advances progression and runs the end sequence that reloads the scene.
// The help features (help_features.cpp) share its fields: coins, free-draw, prompts, skipping.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/types.h"
#include "platform/render/material.h"
#include "registry/game_state.h"
#include "registry/level_run.h"

class Text;
class CanvasGroup;
class ParticleSystem;
class MeshRenderer;
class Animator;
class Vignette;
class PathBlock;
class DrawObject;
class DrawObjectController;
class UI_Controller;
class HintHand;
class HintSearch;

// The gates and flags that the rooms below see are its LevelRun face (registry/level_run.h).
class GameController : public LevelRun {
public:
    // --- the level (game controller) ---
    Ref<Text> currentLVLText;
    Ref<Node> handImg;
    Ref<CanvasGroup> endWindow;
    Ref<ParticleSystem> endConfetti;
    Ref<Node> BonusBtn;
    float maxOffsetForClickDistance = 1.5f;
    int numOfLevels = 3;
    std::vector<Ref<PathBlock>> pathBlocks;
    std::vector<Ref<Node>> unWalkableBlocks;
    std::vector<Ref<DrawObject>> drawObjects;
    std::vector<Ref<DrawObjectController>> drawObjectControllers;
    bool canCheckForEnd = true;
    int drawObjCount = 0;
    bool doNotMoveNotebook = false;
    std::vector<int> tutorialSequence;
    std::vector<Ref<Node>> tutorialSeqObjects;
    bool showHardLevel = false;
    Ref<Node> tutorialParent;
    bool isBonusLevel = false;
    bool isGameOver = false;
    bool gameCompleted = false;
    GameState CurrentGameState = GameState::MENU;

    // --- help features ---
    Ref<Node> freeDrawModeConfirmationWindow;
    Ref<Node> openFreeDrawConfirmationWindowBtn;
    Ref<Node> SkipLevelConfirmationWindow;
    Ref<Node> skipLevelBtn;
    Ref<Node> HandHelperIcon;
    Ref<Text> moneyText;
    bool isSkipLevelConfirmationWindowOpen = false;
    int currentMoney = 0;
    float timeBeforeShowPromtForFreeDraw = 60.0f;
    float timeBeforeShowOnlyHandForFreeDraw = 30.0f;
    float timeBeforeShowOnlyHandForSkipLevel = 15.0f;
    float timeForFreeDrawCnt = 0.0f;
    float timeSinceTouchedScreen = 0.0f;
    int msgTriggeCnt = 0;
    int freeDrawModeCost = 200;
    Ref<Node> levelCircles;
    Ref<MeshRenderer> floorMeshRenderer;
    std::shared_ptr<Material> floorBonusMaterial;
    Ref<Vignette> volume;
    Ref<Animator> freeDrawAnimator;
    bool skipBonusClicked = false;
    bool triggeredHandAnimationForFreeDraw = false;
    bool triggeredHandAnimationForSkipLevel = false;

    static constexpr int kFreeDrawPrice = 200;
    // The free-draw animator's trigger that plays the hint.
    static constexpr const char* kHintTrigger = "Trigger";

    // --- the hint (hint.cpp) ---
    Ref<Node> hintBtn;
    Ref<Node> deadBoardWindow;
    Ref<Node> hintConfirmationWindow;  // optional: asks before the price is taken
    Ref<HintHand> hintHand;
    // The search's bound; past it the answer is "unknown" and the coins go back.
    std::uint64_t hintMaxStates = 1'000'000;
    double hintMaxSeconds = 8.0;
    static constexpr int kHintPrice = 100;

    void awake() override;
    void start() override;
    void update() override;

    void gameWon();
    void ReloadLevel();
    void ReloadLevelOnFinish();
    void gameLost();
    void showEndGame();
    void openEntryScene();
    void goToLevelOverView();
    void nextLevelForScreenShot();
    void loadNewLevel();
    void clearPrefs();
    void SkipLevelDebug();
    void InitLevelColors();
    void setNextTutorialSequence() override;
    DrawObjectController* getClosestDrawObject(Vec3 pos) const override;
    void drawObjectArrived() override;
    void gateRefused() override;
    // Every collected tile carries its goal colour and pattern.
    bool isBoardSolved() const;
    // The resource name of the level being played, as the analytics reports name it.
    std::string levelName() const;

    // --- help features (help_features.cpp) ---
    void openFreeDrawConfirmationWindow();
    void clickOnGetFreeDrawBtn();
    void setIsFreeDrawMode(bool on);
    void closeFreeDrawConfrimationWindow();
    void openSkipLevelConfirmationWindow();
    void closeSkipLevelConfrimationWindow();
    void SkipLevel();
    void ColorAllBlocksCorrectly();
    void LoadHardLevel();
    void startHardLevel();
    void skipBonusLevel();
    void displayBonusLevelIndicator();
    // The indicator without its price: the scene shows it on every bonus level, where the player
    // bought nothing (a retried bonus level would pay again at each start).
    void showBonusLevelIndicator();

    // --- the hint (hint.cpp) ---
    // Charges the hint and asks the solver, off the frame, for a shortest solution from the board
    // as it stands; the hand then shows its first swipe, or a dead board offers the retry.
    void askForHint();
    // The HINT button: asks first, unless the player said not to, then askForHint.
    void pressHint();
    void confirmHint(bool askNextTime);
    void closeHintConfirmation();
    bool hintPending() const { return hintSearch_ != nullptr; }
    void closeDeadBoardWindow();

private:
    void finishLevel();
    Routine endSequence();
    Routine reloadRoutine();
    Routine tutorialHint(int step);
    void wireTileColors();
    void startUpHelp();
    void offerRetryHelp();
    void updateHelpTimers(float dt);
    void showMoney();
    // The coins go down by `price` (up when it is negative), shown and stored.
    void spendCoins(int price);
    bool hintAllowed() const;
    // The board as it stands is only read between slides.
    bool spongesSettled() const;
    void startUpHint();
    void showHintButton();
    void updateHint();
    void startHintSearch();
    void playHandHint();
    void reportDeclinedHardLevel() const;
    // A fade of one of the display's alpha setters, run on this controller.
    void fadeUi(void (UI_Controller::*setter)(float), float from, float to, float speed);
    void vibrateHeavy();

    std::shared_ptr<HintSearch> hintSearch_;
};
