// The hint of the game controller: a swipe that is never wrong, from the solver run on the job
// pool; the board as it stands is searched, and the answer waits for no frame.
#include <algorithm>

#include "flow/board_as_it_stands.h"
#include "flow/game_controller.h"
#include "flow/hint_hand.h"
#include "flow/hint_search.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/store/settings.h"
#include "player/draw_object_controller.h"
#include "registry/settings_keys.h"

namespace {
void setActive(const Ref<Node>& node, bool active) {
    if (node) node->setActive(active);
}

bool sameState(const LogicalBoard& a, const LogicalBoard& b) {
    return std::ranges::equal(a.spongeCells(), b.spongeCells()) &&
           std::ranges::equal(a.tilePaints(), b.tilePaints()) &&
           a.oneMoveSpent() == b.oneMoveSpent();
}
}  // namespace

bool GameController::spongesSettled() const {
    return std::none_of(
        drawObjectControllers.begin(), drawObjectControllers.end(),
        [](const Ref<DrawObjectController>& c) { return c && (c->moving || c->coloring); });
}

bool GameController::hintAllowed() const {
    return !isTutorial && !isBonusLevel && !isInFreeDrawMode && !isGameOver;
}

// Kept up to date every frame: a bonus level, free-draw mode or the end can come at any time.
void GameController::showHintButton() {
    setActive(hintBtn, hintAllowed() && currentMoney >= kHintPrice);
}

void GameController::startUpHint() {
    showHintButton();
    if (hintHand) hintHand->hide();
}

void GameController::askForHint() {
    if (!hintAllowed() || hintSearch_ || currentMoney < kHintPrice) return;
    if (!spongesSettled()) return;
    spendCoins(kHintPrice);
    setActive(deadBoardWindow, false);
    if (hintHand) hintHand->hide();
    startHintSearch();
}

void GameController::pressHint() {
    if (!hintAllowed() || hintSearch_ || currentMoney < kHintPrice) return;
    if (!hintConfirmationWindow || Settings::getInt(Keys::hintAskFirst, 1) == 0) {
        askForHint();
        return;
    }
    setActive(hintConfirmationWindow, true);
}

void GameController::confirmHint(bool askNextTime) {
    setActive(hintConfirmationWindow, false);
    if (!askNextTime) Settings::setInt(Keys::hintAskFirst, 0);
    askForHint();
}

void GameController::closeHintConfirmation() {
    setActive(hintConfirmationWindow, false);
}

void GameController::startHintSearch() {
    const std::optional<LogicalBoard> board = boardAsItStands(*this);
    if (!board) {
        spendCoins(-kHintPrice);
        return;
    }
    SolveOptions limits;
    limits.maxStates = hintMaxStates;
    limits.timeoutSeconds = hintMaxSeconds;
    hintSearch_ = std::make_shared<HintSearch>(scene().engine().jobs(), *board, limits);
}

void GameController::closeDeadBoardWindow() {
    setActive(deadBoardWindow, false);
}

// A swipe made while the search ran makes its answer stale: the new board is searched instead,
// at no further charge.
void GameController::updateHint() {
    showHintButton();
    if (hintHand && hintHand->showing() && Input::getMouseButtonDown(0)) hintHand->hide();
    if (!hintSearch_) return;
    const std::optional<SolveResult> found = hintSearch_->poll();
    if (!found || !spongesSettled()) return;
    const std::shared_ptr<HintSearch> finished = std::move(hintSearch_);
    // A won level keeps the coins its win stored; free-draw bought meanwhile needs no hint.
    if (isGameOver) return;
    if (!hintAllowed()) {
        spendCoins(-kHintPrice);
        return;
    }
    const std::optional<LogicalBoard> now = boardAsItStands(*this);
    if (!now || !sameState(*now, finished->board())) {
        startHintSearch();
        return;
    }
    if (found->status == SolveStatus::Unknown) {
        spendCoins(-kHintPrice);
    } else if (found->status == SolveStatus::Unsolvable) {
        setActive(deadBoardWindow, true);
    } else if (!found->moves.empty() && hintHand) {
        const auto k = static_cast<size_t>(found->moves.front().sponge);
        if (k < drawObjectControllers.size() && drawObjectControllers[k])
            hintHand->show(drawObjectControllers[k]->node(), found->moves.front().direction);
    }
}
