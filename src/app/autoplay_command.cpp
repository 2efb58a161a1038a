// daub autoplay: the road from a fresh store, played headless level after level with the solver's
// swipes through replay's scripted finger, hard offers taken and declined in turn; one JSON
// summary on standard output.
#include <sys/resource.h>
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <climits>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "analysis/solver/solver.h"
#include "app/app_options.h"
#include "app/command_line.h"
#include "app/exit_code.h"
#include "app/game_session.h"
#include "app/subcommand.h"
#include "content/main_final/level_replay.h"
#include "content/scene_list.h"
#include "core/level_document.h"
#include "core/move_list.h"
#include "flow/game_controller.h"
#include "flow/level_selection_block_manager.h"
#include "flow/ui_controller.h"
#include "level/level_generator.h"
#include "platform/core/log.h"
#include "platform/input/screen.h"
#include "platform/store/instance_lock.h"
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

struct AutoplayArguments {
    int levels = 30;
};

struct Summary {
    int levelsPlayed = 0;
    int wins = 0;
    long long analyticsEvents = 0;
    Json failed = Json::array();
};

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The game scene whose level has started, the map, or nothing yet.
GameController* startedGame(Engine& engine) {
    GameController* game = GlobalRef::gameControllerScript.get();
    if (!game || &game->scene() != &engine.activeScene() || game->drawObjectControllers.empty())
        return nullptr;
    return game;
}

bool stepUntil(Engine& engine, const std::function<bool()>& ready) {
    for (int frame = 0; frame < kLongestWait; ++frame) {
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

// The review prompt comes up in the first frames of a level from the shown level 10; the player
// answers "Not now", which ends the flow for good.
void answerTheReviewPrompt(Engine& engine) {
    constexpr int kPromptFrames = 3;
    engine.stepFrames(kPromptFrames);
    RatingDialog* dialog = engine.activeScene().findComponent<RatingDialog>(true);
    if (!dialog || !dialog->isOpen() || !dialog->notNowButton) return;
    dialog->notNowButton->click();
    engine.step();
}

void pressPlayOnTheMap(Engine& engine, LevelSelectionBlockManager& map) {
    if (!stepUntil(engine, [&] { return map.loadNewLevelPanel->activeInHierarchy(); })) return;
    if (Button* play = map.loadNewLevelPanel->getComponentInChildren<Button>()) play->click();
}

Summary playRoad(Engine& engine, int levels, Log::Capture& log) {
    Summary summary;
    int offersAnswered = 0;
    const bool showProgress = isatty(STDERR_FILENO) == 1;
    engine.scenes().loadScene(0);
    while (summary.levelsPlayed < levels) {
        LevelSelectionBlockManager* map = nullptr;
        const bool ready = stepUntil(engine, [&] {
            map = engine.activeScene().findComponent<LevelSelectionBlockManager>();
            return map || startedGame(engine);
        });
        if (!ready) break;
        if (map) {
            pressPlayOnTheMap(engine, *map);
            engine.step();
            continue;
        }
        answerTheReviewPrompt(engine);
        if (!startedGame(engine)) continue;
        GameController& game = *startedGame(engine);
        const Ref<GameController> played(game);
        const int position = Settings::getInt(Keys::IN_GAME_LVL, 0);
        const std::string name = game.levelName();
        const bool won = playLevel(engine, game, offersAnswered);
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
    if (showProgress) std::fputc('\n', stderr);
    return summary;
}

int autoplay(const AppOptions& options, const AutoplayArguments& arguments) {
    PlatformOptions platform;
    if (!headlessPlatformOptionsOf(options, platform)) return ExitCode::unusable;
    // A data folder's store is the game's: locked, as the game locks it.
    std::unique_ptr<InstanceLock> lock;
    if (platform.dataDirectory) {
        InstanceLockAttempt attempt = InstanceLock::acquire(*platform.dataDirectory);
        if (!attempt.lock) {
            std::fprintf(stderr, "daub: %s\n", attempt.error.c_str());
            return ExitCode::unusable;
        }
        lock = std::move(attempt.lock);
    }

    Log::Capture log;
    Summary summary;
    int coins = 0;
    {
        EngineOptions engineOptions;
        engineOptions.seed = options.seed;
        Engine engine(engineOptions);
        if (!startHeadlessGame(engine, platform)) return ExitCode::unusable;
        summary = playRoad(engine, arguments.levels, log);
        coins = Settings::getInt(Keys::Money, 0);
    }
    const Json out = {{"levelsPlayed", summary.levelsPlayed},
                      {"wins", summary.wins},
                      {"coins", coins},
                      {"analyticsEvents", summary.analyticsEvents},
                      {"peakRssKb", peakRssKb()},
                      {"failed", summary.failed}};
    std::cout << writeCompact(out) << '\n';
    const bool allWon =
        summary.levelsPlayed == arguments.levels && summary.wins == summary.levelsPlayed;
    return allWon ? ExitCode::done : ExitCode::negative;
}
}  // namespace

Subcommand addAutoplayCommand(CLI::App& app, AppOptions& options) {
    auto arguments = std::make_shared<AutoplayArguments>();
    CLI::App* command = app.add_subcommand(
        "autoplay",
        "Play the road from a fresh store, headless, with the solver's swipes; print a summary");
    command->add_option("--levels", arguments->levels, "How many levels to play")
        ->check(wholeNumberCheck(1, INT_MAX));
    command->footer(exitCodesFooter(
        {{ExitCode::done, "every level asked for was played and won"},
         {ExitCode::negative, "a level was not won, or the road ended before the count"},
         {ExitCode::unusable, "the data folder or the Assets cannot be used"}}));
    // The shared options may follow the subcommand's name too.
    command->fallthrough();
    return {command, [arguments, &options] { return autoplay(options, *arguments); }};
}
