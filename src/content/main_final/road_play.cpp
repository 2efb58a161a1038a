// The road from the entry scene, played level after level with the solver's swipes through
// replay's scripted finger, hard offers taken and declined in turn: daub autoplay, and the tests
// that play the road on a failing store.
#include "content/main_final/road_play.h"

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/solver/solver.h"
#include "content/main_final/level_replay.h"
#include "core/level_document.h"
#include "core/move_list.h"
#include "flow/game_controller.h"
#include "flow/level_selection_block_manager.h"
#include "flow/store_notice.h"
#include "flow/ui_controller.h"
#include "level/level_generator.h"
#include "platform/store/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "registry/global_ref.h"
#include "registry/settings_keys.h"
#include "services/rating_dialog.h"

namespace {
// Frames a scene may take to come up before the run counts as stuck.
constexpr int kLongestWait = 60 * 120;
// A level not won this long after its last swipe counts as failed.
constexpr double kAfterLastSwipe = 30.0;

// The game scene whose level has started, the map, or nothing yet.
GameController* startedGame(Engine& engine) {
    GameController* game = GlobalRef::gameControllerScript.get();
    if (!game || &game->scene() != &engine.activeScene() || game->drawObjectControllers.empty())
        return nullptr;
    return game;
}

bool stepUntil(Engine& engine, const std::function<bool()>& ready) {
    for (int frame = 0; frame < kLongestWait && !engine.quitRequested(); ++frame) {
        if (ready()) return true;
        engine.step();
    }
    return false;
}

// The tutorial's gate lets one direction through per step; its sequence is the solution.
std::vector<SpongeMove> tutorialMoves(const GameController& game) {
    static constexpr MOVE_DIRECTION kGateOrder[] = {MOVE_DIRECTION::RIGHT, MOVE_DIRECTION::UP,
                                                    MOVE_DIRECTION::LEFT, MOVE_DIRECTION::DOWN};
    std::vector<SpongeMove> moves;
    for (int allowed : game.tutorialSequence)
        if (allowed >= 0 && allowed < 4) moves.push_back({0, kGateOrder[allowed]});
    return moves;
}

std::optional<std::vector<SpongeMove>> solvedMoves(const GameController& game) {
    if (game.isTutorial && !game.tutorialSequence.empty()) return tutorialMoves(game);
    const LevelGenerator* generator = GlobalRef::levelGeneratorScript.get();
    if (!generator || !generator->playedDocument) return std::nullopt;
    const SolveResult solved = solve(LogicalBoard(*generator->playedDocument));
    if (solved.status != SolveStatus::Solved) return std::nullopt;
    return solved.moves;
}

long long takeAnalyticsLines(Log::Capture& log) {
    long long count = 0;
    for (const LogLine& line : log.lines()) count += line.text.rfind("Analytics: ", 0) == 0;
    log.clear();  // a long run keeps no log in memory
    return count;
}

// The offer's button once the panel and the button have faded in, as a player would wait.
Button* offerButton(Engine& engine, const char* name) {
    const UI_Controller* hud = GlobalRef::uiControllerScript.get();
    if (!hud || !hud->hardLevelPanel) return nullptr;
    Node* node = hud->hardLevelPanel->node().findChild(std::string("Card/") + name);
    if (!node) return nullptr;
    const Ref<CanvasGroup> group(node->getComponent<CanvasGroup>());
    const Ref<CanvasGroup> panel(hud->hardLevelPanel);
    const bool shown = stepUntil(engine, [&] {
        return panel && panel->alpha >= 1.0f && panel->node().activeInHierarchy() &&
               (!group || group->alpha >= 1.0f);
    });
    return shown ? node->getComponent<Button>() : nullptr;
}

// Plays the started game scene's level; true when it was won. The level before a hard slot
// waits on its offer: the road takes one offer and declines the next, in turn.
bool playLevel(Engine& engine, GameController& game, int& offersAnswered) {
    const std::optional<std::vector<SpongeMove>> moves = solvedMoves(game);
    if (!moves) return false;
    ReplayRun run;
    run.moves = *moves;
    run.afterSeconds = kAfterLastSwipe;
    const ReplayReport report = playOnActiveScene(engine, run);
    const bool won = report.board.value("gameOver", false);
    if (won && !report.loadRequested) {
        const bool take = offersAnswered++ % 2 == 0;
        if (Button* answer = offerButton(engine, take ? "Play" : "Skip"))
            answer->click();
        else if (GameController* waiting = GlobalRef::gameControllerScript.get())
            waiting->ReloadLevelOnFinish();
    }
    return won;
}

// The review prompt comes up over the level map in its first frames from the shown level 10; the
// player answers "Not now", which ends the flow for good. A store notice is read and closed.
void answerThePrompts(Engine& engine) {
    constexpr int kPromptFrames = 3;
    engine.stepFrames(kPromptFrames);
    StoreNotice* notice = engine.activeScene().findComponent<StoreNotice>(true);
    if (notice && notice->panel && notice->panel->activeInHierarchy() && notice->closeButton)
        notice->closeButton->click();
    RatingDialog* dialog = engine.activeScene().findComponent<RatingDialog>(true);
    if (!dialog || !dialog->isOpen() || !dialog->notNowButton) return;
    dialog->notNowButton->click();
    engine.step();
}

void pressPlayOnTheMap(Engine& engine, LevelSelectionBlockManager& map) {
    if (!stepUntil(engine, [&] { return map.loadNewLevelPanel->activeInHierarchy(); })) return;
    if (Button* play = map.loadNewLevelPanel->getComponentInChildren<Button>()) play->click();
}

}  // namespace

RoadSummary playRoad(Engine& engine, int levels, Log::Capture& log) {
    RoadSummary summary;
    int offersAnswered = 0;
    const bool showProgress = isatty(STDERR_FILENO) == 1;
    engine.scenes().loadScene(0);
    while (summary.levelsPlayed < levels && !engine.quitRequested()) {
        LevelSelectionBlockManager* map = nullptr;
        const bool ready = stepUntil(engine, [&] {
            map = engine.activeScene().findComponent<LevelSelectionBlockManager>();
            return map || startedGame(engine);
        });
        if (!ready) break;
        if (map) {
            answerThePrompts(engine);
            pressPlayOnTheMap(engine, *map);
            engine.step();
            continue;
        }
        answerThePrompts(engine);
        if (!startedGame(engine)) continue;
        GameController& game = *startedGame(engine);
        const Ref<GameController> played(game);
        const int position = Settings::getInt(Keys::IN_GAME_LVL, 0);
        const std::string name = game.levelName();
        const bool won = playLevel(engine, game, offersAnswered);
        if (engine.quitRequested() && !won) break;  // stopped in the level: not played out
        ++summary.levelsPlayed;
        if (won)
            ++summary.wins;
        else {
            summary.failed.push_back({{"position", position}, {"name", name}});
            if (played) played->SkipLevelDebug();
        }
        // The played scene goes before the next level is looked for.
        if (!stepUntil(engine, [&] { return !played; })) break;
        summary.analyticsEvents += takeAnalyticsLines(log);
        if (showProgress)
            std::fprintf(stderr, "\rdaub autoplay: %d of %d levels, %d won", summary.levelsPlayed,
                         levels, summary.wins);
    }
    summary.analyticsEvents += takeAnalyticsLines(log);
    summary.interrupted = engine.quitRequested();
    if (showProgress) std::fputc('\n', stderr);
    return summary;
}
