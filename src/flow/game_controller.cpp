// The game controller. Sections: start-up, the frame check, the win and its end sequence, scene
// changes, helpers.
#include "flow/game_controller.h"
#include "flow/tutorial.h"

#include "audio/sound_controller.h"
#include "audio/vibrations_controller.h"
#include "core/components/level_controller.h"
#include "core/components/level_data.h"
#include "endlevel/camera_controller.h"
#include "endlevel/end_game_level_move_controller.h"
#include "endlevel/notebook_controller.h"
#include "flow/hard_level_controller.h"
#include "flow/level_system.h"
#include "flow/ui_controller.h"
#include "level/level_generator.h"
#include "painting/path_block.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/store/settings.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "player/draw_object.h"
#include "player/draw_object_controller.h"
#include "registry/global_ref.h"
#include "registry/settings_keys.h"
#include "services/mirvane_sauce.h"
#include "services/player_skill_tracking.h"
#include "util/display_fade.h"
#include "util/lerping_util.h"

namespace {
constexpr int kWinCoins = 300;

void hide(const Ref<Node>& node) {
    if (node) node->setActive(false);
}
void show(const Ref<Node>& node) {
    if (node) node->setActive(true);
}
}  // namespace

// --- start-up -------------------------------------------------------------------------------

void GameController::awake() {
    GlobalRef::levelRun = this;
}

void GameController::start() {
    startUpHelp();
    if (LevelSystem* progression = GlobalRef::levelSystemScript.get()) progression->init();
    // LevelData is static and outlives a scene reload, so it is cleaned before the new level is
    // spawned.
    LevelData::clean();
    LevelGenerator* generator = GlobalRef::levelGeneratorScript.get();
    if (generator) generator->spawnLevel();
    wireTileColors();
    // The miniature takes its goal colours from levelColors, so this has to run before
    // GenerateCurrLevelTemplate; otherwise the page's tiles would find no matching entry.
    InitLevelColors();
    NotebookController* notebook = GlobalRef::notebookControllerScript.get();
    // The template takes every PathBlock in the scene, so it is built before spawnNextLevel can
    // add anything to it.
    if (notebook) notebook->GenerateCurrLevelTemplate();
    if (generator && generator->levelAsset_NextLevel) generator->spawnNextLevel();
    if (CameraController* rig = GlobalRef::cameraControllerScript.get(); rig && !isTutorial)
        rig->AlignToLevel();
    if (notebook && !doNotMoveNotebook) notebook->AlignToLevel();
    // The saved slot counts from zero and the label from one: slot 4 shows "LEVEL 5".
    if (!isBonusLevel && currentLVLText)
        currentLVLText->text =
            "LEVEL " + std::to_string(Settings::getInt(Keys::IN_GAME_LVL, 0) + 1);

    pathBlocks.clear();
    // Only playing-field tiles enter the list, since isBoardSolved waits for every tile in it to
    // be correct.
    for (PathBlock* tile : scene().findComponents<PathBlock>())
        if (tile->isPartOfPlayingField) pathBlocks.emplace_back(tile);
    unWalkableBlocks.clear();
    for (Node* block : scene().findNodes("UnPaintableBlock")) unWalkableBlocks.emplace_back(block);
    drawObjects.clear();
    drawObjectControllers.clear();
    for (DrawObject* drawObject : scene().findComponents<DrawObject>()) {
        drawObjects.emplace_back(drawObject);
        auto* controller = drawObject->getComponent<DrawObjectController>();
        // A draw object without a controller stays in drawObjects but not in
        // drawObjectControllers, so the two lists may differ in length and must not be indexed
        // together.
        if (!controller) continue;
        controller->init();
        drawObjectControllers.emplace_back(controller);
    }
    if (isTutorial && tutorialParent)
        setNextTutorialSequence();
    else
        ignoreDirectionFlags.clear();
    drawObjCount = static_cast<int>(drawObjects.size());
    skipBonusClicked = false;
    timeForFreeDrawCnt = 0.0f;
    msgTriggeCnt = 0;
    // This comes after the label was written, so a slot that becomes a bonus level only here still
    // shows its number.
    if (GlobalRef::isHardSlot(Settings::getInt(Keys::IN_GAME_LVL, 0))) isBonusLevel = true;
    offerRetryHelp();
    MirvaneSauce::OnGameStarted(Settings::getInt(Keys::IN_GAME_LVL, 0), levelName());
}

// The slide rule's roll stripes read the current colour of the tiles the sponge passes.
void GameController::wireTileColors() {
    LevelController* grid = GlobalRef::levelControllerScript.get();
    if (!grid) return;
    // The grid is read at the moment of each call, so later repaints are seen. A cell outside the
    // grid, or one without a renderer or material, gives no colour.
    grid->tileColorAt = [this](int row, int col) -> std::optional<Color> {
        if (!pathBlocksGrid.contains(row, col)) return std::nullopt;
        const MeshRenderer* renderer = pathBlocksGrid.at(row, col).get();
        if (!renderer || !renderer->sharedMaterial()) return std::nullopt;
        return renderer->sharedMaterial()->color();
    };
}

// --- the frame check ------------------------------------------------------------------------

void GameController::update() {
    canCheckForEnd = true;
    for (const Ref<DrawObjectController>& controller : drawObjectControllers)
        if (controller && controller->coloring) canCheckForEnd = false;
    if (canCheckForEnd && !gameOver && isBoardSolved()) {
        gameWon();
        gameOver = true;
    }
    updateHelpTimers(Time::deltaTime());
    if (gameOver && Input::getMouseButtonDown(0))
        if (EndGameLevelMoveController* flight = GlobalRef::endGameLevelMoveControllerScript.get())
            flight->FinishNow();
}

// Stops at the first tile that is not correct. Null references are passed over, so an empty list
// counts as solved.
bool GameController::isBoardSolved() const {
    for (const Ref<PathBlock>& tile : pathBlocks)
        if (tile && !tile->isCorrect()) return false;
    return true;
}

// --- the win and its end sequence -----------------------------------------------------------

// What a level's end stores (retries, coins, the road's position, the tutorial's count) lands in
// one transaction: a failed write never leaves coins paid for a level the road did not pass.
void GameController::gameWon() {
    Settings::transaction([this] { finishLevel(); });
}

void GameController::finishLevel() {
    Settings::setInt(Keys::RETRIES, 0);
    isGameOver = true;
    Log::debug("stopTimer");
    if (PlayerSkillTracking* tracker = PlayerSkillTracking::Instance.get()) tracker->StopTimer();
    MirvaneSauce::OnGameFinished(true, 0, Settings::getInt(Keys::IN_GAME_LVL, 0), levelName());
    Settings::setInt(Keys::IsFreeDraw, 0);
    if (!isTutorial) Settings::setInt(Keys::Money, currentMoney + kWinCoins);
    for (const Ref<Node>& block : unWalkableBlocks) {
        if (!block) continue;
        if (!block->getComponent<Rigidbody>()) block->addComponent<Rigidbody>();
        for (BoxCollider* collider : block->getComponentsInChildren<BoxCollider>(true))
            collider->setEnabled(false);
    }
    startRoutine(endSequence());
    for (const Ref<DrawObject>& drawObject : drawObjects)
        if (drawObject) drawObject->node().setActive(false);
    if (isBonusLevel)
        for (Node* block : scene().findNodesWithTag("UnpaintableBlock")) block->setActive(false);
    for (Node* wall : scene().findNodesWithTag("Wall")) wall->setActive(false);
    LevelSystem* progression = GlobalRef::levelSystemScript.get();
    const LevelGenerator* generator = GlobalRef::levelGeneratorScript.get();
    if (progression && generator && generator->levelAsset_NextLevel) progression->setNextLevel();
    if (isTutorial) Settings::setInt(Keys::TUTORIAL, Settings::getInt(Keys::TUTORIAL, 0) + 1);
    hide(tutorialParent);
    hide(openFreeDrawConfirmationWindowBtn);
    gameCompleted = true;
    if (showHardLevel && progression) progression->setNextLevel();
    if (GlobalRef::onLevelComplete) GlobalRef::onLevelComplete->invoke();
}

Routine GameController::endSequence() {
    UI_Controller* ui = GlobalRef::uiControllerScript.get();
    if (ui) {
        if (!isTutorial) ui->ToggleHardLevelEffect(false);
        ui->DisableTopUI();
        if (!isBonusLevel) fadeUi(&UI_Controller::changeTopUIToAlpha0, 1.0f, 0.0f, 5.0f);
    }
    if (SoundController* sounds = GlobalRef::soundController.get()) sounds->stopPlayingAll();
    co_await Wait::seconds(0.05);
    co_await Wait::seconds(0.15);
    if (EndGameLevelMoveController* flight = GlobalRef::endGameLevelMoveControllerScript.get())
        co_await flight->startRoutine(flight->MoveLevelToPaper(!isBonusLevel));
    if (ui) ui->ShowLevelDone();
    co_await Wait::seconds(0.15);
    if (endConfetti && !DisplayFade::reduceMotion()) endConfetti->play();
    vibrateHeavy();
    co_await Wait::seconds(0.6);
    if (showHardLevel) {
        fadeUi(&UI_Controller::ChangeHardLevelToAlpha1, 0.0f, 1.0f, 3.0f);
        if (auto* hard = GlobalRef::hardLevelControllerScript.get())
            startRoutine(
                Controllers::HardLevelController::fadeInSkipButton(hard->skipBtnCanvasGroup));
    } else if (isTutorial) {
        openEntryScene();
    } else {
        ReloadLevelOnFinish();
    }
}

// --- scene changes --------------------------------------------------------------------------

void GameController::ReloadLevelOnFinish() {
    // Unlike ReloadLevel, this neither counts a retry nor reports a loss, because gameWon has
    // already reported the result and reset the retries.
    startRoutine(reloadRoutine());
    vibrateHeavy();
}

// Restarting counts as a failed attempt: the retry counter goes up and a loss is reported before
// the scene is replaced.
void GameController::ReloadLevel() {
    Settings::setInt(Keys::RETRIES, Settings::getInt(Keys::RETRIES, 0) + 1);
    MirvaneSauce::OnGameFinished(false, 0, Settings::getInt(Keys::IN_GAME_LVL, 0), levelName());
    startRoutine(reloadRoutine());
}

Routine GameController::reloadRoutine() {
    if (UI_Controller* ui = GlobalRef::uiControllerScript.get())
        DisplayFade::sceneChange(
            *this, [ui](float alpha) { ui->changeFadeCanvasToAlpha1(alpha); }, 0.0f, 1.0f);
    co_await Wait::seconds(0.2);
    scene().engine().scenes().loadScene(scene().buildIndex());
}

void GameController::gameLost() {
    CurrentGameState = GameState::GAME_FAILED;
    showEndGame();
}

void GameController::showEndGame() {
    if (SoundController* sounds = GlobalRef::soundController.get()) sounds->stopPlayingAll();
    show(BonusBtn);
    // The pointer is checked only once, when the fade starts, so the window has to stay alive
    // until the fade is over.
    if (CanvasGroup* window = endWindow.get())
        DisplayFade::start(
            *this, [window](float alpha) { window->alpha = alpha; }, 5.0f, 0.0f, 1.0f);
}

void GameController::openEntryScene() {
    scene().engine().scenes().loadScene(3);
}

void GameController::goToLevelOverView() {
    scene().engine().scenes().loadScene("LevelOverview");
}

void GameController::nextLevelForScreenShot() {
    if (LevelSystem* progression = GlobalRef::levelSystemScript.get()) progression->setNextLevel();
    scene().engine().scenes().loadScene(scene().buildIndex());
}

void GameController::loadNewLevel() {
    // A saved number of 3 loads "Level3"; beyond numOfLevels nothing is loaded and the current
    // scene stays.
    const int n = Settings::getInt(Keys::currentLVL, 1);
    if (n <= numOfLevels) scene().engine().scenes().loadScene("Level" + std::to_string(n));
}

void GameController::clearPrefs() {
    Settings::deleteAll();
}

void GameController::SkipLevelDebug() {
    gameWon();
    ReloadLevel();
}

// --- helpers --------------------------------------------------------------------------------

void GameController::fadeUi(void (UI_Controller::*setter)(float), float from, float to,
                            float speed) {
    UI_Controller* ui = GlobalRef::uiControllerScript.get();
    if (!ui) return;
    // UI fades go through DisplayFade here, so with reduced motion the setter is called once with
    // the end value.
    DisplayFade::start(
        *this, [ui, setter](float alpha) { (ui->*setter)(alpha); }, speed, from, to);
}

void GameController::vibrateHeavy() {
    if (VibrationsController* vibrations = GlobalRef::vibrationsController.get())
        vibrations->VibrateHeavy();
}

std::string GameController::levelName() const {
    const LevelGenerator* generator = GlobalRef::levelGeneratorScript.get();
    // Gives an empty name when there is no generator or no level asset, so reports can be sent
    // without a check at each call.
    return generator && generator->levelAsset ? generator->levelAsset->name : std::string();
}

// Keeps one entry for each colour code, taken from the first draw object found with it: codes 1,
// 2, 1 give two entries, and the third object's material is not used.
void GameController::InitLevelColors() {
    levelColors.clear();
    for (DrawObject* drawObject : scene().findComponents<DrawObject>()) {
        bool known = false;
        for (const LevelColor& color : levelColors)
            known = known || color.code == drawObject->colorInd;
        if (!known) levelColors.push_back({drawObject->colorInd, drawObject->drawColor});
    }
}

void GameController::setNextTutorialSequence() {
    // Once the steps are used up, the call only hides the last hint; no new hint starts and the
    // direction flags stay as they were.
    if (currentTutorialSequence >= maxTutorialSeqInd) {
        const int last = maxTutorialSeqInd - 1;
        if (last >= 0 && last < static_cast<int>(tutorialSeqObjects.size()))
            hide(tutorialSeqObjects[static_cast<size_t>(last)]);
        return;
    }
    // The step is passed by value because the routine waits before using it, and
    // currentTutorialSequence has moved on by then.
    startRoutine(tutorialHint(currentTutorialSequence));
    const int allowed = currentTutorialSequence < static_cast<int>(tutorialSequence.size())
                            ? tutorialSequence[static_cast<size_t>(currentTutorialSequence)]
                            : -1;
    // At most one of the four flags is set: a step value of 2 gives false, false, true, false. A
    // missing step, or a value outside 0 to 3, leaves all four false.
    ignoreDirectionFlags.assign(4, false);
    if (allowed >= 0 && allowed < 4) ignoreDirectionFlags[static_cast<size_t>(allowed)] = true;
    ++currentTutorialSequence;
}

Routine GameController::tutorialHint(int step) {
    co_await Wait::seconds(0.25);
    // An index outside the list gives an empty reference, which hide and show ignore, so a step
    // may go without a hint object.
    const auto hint = [this](int index) -> Ref<Node> {
        if (index < 0 || index >= static_cast<int>(tutorialSeqObjects.size())) return {};
        return tutorialSeqObjects[static_cast<size_t>(index)];
    };
    // The previous hint goes only after the wait, in the same pass that shows the new one, so the
    // two are not on screen together.
    if (step > 0) hide(hint(step - 1));
    show(hint(step));
}

void GameController::drawObjectArrived() {
    if (Tutorial* tutorial = GlobalRef::tutorialScript.get()) tutorial->setNextActiveChild();
}

void GameController::gateRefused() {
    if (Tutorial* tutorial = GlobalRef::tutorialScript.get()) tutorial->remind();
}

// Returns the nearest sponge strictly inside maxOffsetForClickDistance, or null if there is none.
// With a limit of 2, sponges at 1.5 and 0.8 give the second, while a lone sponge at exactly 2
// gives null. The distance is three-dimensional, so a difference in height between pos and the
// sponge counts too.
DrawObjectController* GameController::getClosestDrawObject(Vec3 pos) const {
    DrawObjectController* best = nullptr;
    float bestDistance = 1e9f;
    for (const Ref<DrawObjectController>& controller : drawObjectControllers) {
        if (!controller) continue;
        const float d = glm::distance(controller->node().position(), pos);
        if (d < bestDistance && d < maxOffsetForClickDistance) {
            best = controller.get();
            bestDistance = d;
        }
    }
    return best;
}
