#pragma once
// GameController: runs one level from its start to its end. At scene start it has the level chosen
// and built and collects its tiles and sponges; each frame it checks whether the board is solved;
// gameWon writes the keys, advances progression and runs the end sequence that reloads the scene.
// The help features (help_features.cpp) share its fields: coins, free-draw, prompts, skipping.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flow/game_state.h"
#include "platform/core/component.h"
#include "platform/math/types.h"
#include "platform/render/material.h"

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

// The renderers of the level's tiles by cell, empty where a cell holds no tile.
struct RendererGrid {
    int rows = 0;
    int cols = 0;
    std::vector<Ref<MeshRenderer>> cells;
    static RendererGrid sized(int rows, int cols);
    bool contains(int row, int col) const {
        return row >= 0 && row < rows && col >= 0 && col < cols;
    }
    Ref<MeshRenderer>& at(int row, int col) { return cells[static_cast<size_t>(row * cols + col)]; }
};

class GameController : public Component {
public:
    struct LevelColor {
        int code = 0;
        std::shared_ptr<Material> mat;
    };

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
    bool gameOver = false;
    bool canCheckForEnd = true;
    int drawObjCount = 0;
    bool doNotMoveNotebook = false;
    std::vector<bool> ignoreDirectionFlags;
    std::vector<int> tutorialSequence;
    std::vector<Ref<Node>> tutorialSeqObjects;
    int currentTutorialSequence = 0;
    bool isTutorial = false;
    bool showHardLevel = false;
    Ref<Node> tutorialParent;
    int maxTutorialSeqInd = 0;
    RendererGrid pathBlocksGrid;
    bool isBonusLevel = false;
    std::vector<LevelColor> levelColors;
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
    bool isInFreeDrawMode = false;
    bool isFreeDrawConfirmationWindowOpen = false;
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

    // --- the hint (hint.cpp) ---
    Ref<Node> hintBtn;
    Ref<Node> deadBoardWindow;
    Ref<HintHand> hintHand;
    // The search's bound; past it the answer is "unknown" and the coins go back.
    std::uint64_t hintMaxStates = 1'000'000;
    double hintMaxSeconds = 8.0;
    static constexpr int kHintPrice = 100;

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
    void setNextTutorialSequence();
    DrawObjectController* getClosestDrawObject(Vec3 pos) const;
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

    // --- the hint (hint.cpp) ---
    // Charges the hint and asks the solver, off the frame, for a shortest solution from the board
    // as it stands; the hand then shows its first swipe, or a dead board offers the retry.
    void askForHint();
    bool hintPending() const { return hintSearch_ != nullptr; }
    void closeDeadBoardWindow();

private:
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
    // A fade of one of the display's alpha setters, run on this controller.
    void fadeUi(void (UI_Controller::*setter)(float), float from, float to, float speed);
    void vibrateHeavy();

    std::shared_ptr<HintSearch> hintSearch_;
};
