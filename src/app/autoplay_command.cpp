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

#include "app/app_options.h"
#include "app/command_line.h"
#include "app/exit_code.h"
#include "app/game_session.h"
#include "app/stop_signals.h"
#include "app/subcommand.h"
#include "content/main_final/road_play.h"
#include "platform/core/log.h"
#include "platform/store/instance_lock.h"
#include "platform/store/settings.h"
#include "registry/settings_keys.h"

namespace {
// The defaults here stand when the option is left out; the parser writes into this struct only for
// options that were given.
struct AutoplayArguments {
    int levels = 30;
};

// The peak for the whole process since it started, not for the road alone. Linux gives ru_maxrss
// in kilobytes, which is what the name and the JSON key promise. The struct starts zeroed, so a
// failed call reports 0.
long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int autoplay(const AppOptions& options, const AutoplayArguments& arguments) {
    PlatformOptions platform;
    if (!headlessPlatformOptionsOf(options, platform)) return ExitCode::unusable;
    // A data folder's store is the game's: locked, as the game locks it.
    std::unique_ptr<InstanceLock> lock;
    if (!lockDataFolder(platform, lock)) return ExitCode::unusable;

    Log::Capture log;
    RoadSummary summary;
    // Declared outside the block, like the summary, because the engine ends with the block and
    // both are printed after it. The lock was taken earlier and so is released later than the
    // engine.
    int coins = 0;
    {
        EngineOptions engineOptions;
        // Taken as it stands: without --seed this is 0, not a value from the clock as in runGame,
        // so repeated runs start from the same seed.
        engineOptions.seed = options.seed;
        Engine engine(engineOptions);
        // Declared after the engine it points to, so it is destroyed first.
        const StopOnSignals stopOnSignals(&engine);
        if (!startHeadlessGame(engine, platform)) return ExitCode::unusable;
        summary = playRoad(engine, arguments.levels, log);
        // Read while the engine is still up, inside the block.
        coins = Settings::getInt(Keys::Money, 0);
    }
    const Json out = {{"levelsPlayed", summary.levelsPlayed},
                      {"wins", summary.wins},
                      {"coins", coins},
                      {"analyticsEvents", summary.analyticsEvents},
                      {"peakRssKb", peakRssKb()},
                      {"failed", summary.failed},
                      {"interrupted", summary.interrupted}};
    std::cout << writeCompact(out) << '\n';
    // Both halves are needed: with 30 asked for, 12 played and 12 won is still a negative answer,
    // because the road ended short.
    const bool allWon =
        summary.levelsPlayed == arguments.levels && summary.wins == summary.levelsPlayed;
    return allWon ? ExitCode::done : ExitCode::negative;
}
}  // namespace

Subcommand addAutoplayCommand(CLI::App& app, AppOptions& options) {
    // The parser fills this after the function has returned and the callback reads it later still,
    // so the callback shares ownership. The options are held by reference and must outlive the
    // returned command.
    auto arguments = std::make_shared<AutoplayArguments>();
    CLI::App* command = app.add_subcommand(
        "autoplay",
        "Play the road from a fresh store, headless, with the solver's swipes; print a summary");
    command->add_option("--levels", arguments->levels, "How many levels to play")
        ->check(wholeNumberCheck(1, INT_MAX));
    command->footer(
        exitCodesFooter(
            {{ExitCode::done, "every level asked for was played and won"},
             {ExitCode::negative, "a level was not won, or the road ended before the count"},
             {ExitCode::unusable, "the data folder or the Assets cannot be used"}}) +
        "\n\nA signal stops the road after the frame in flight: the summary so far is printed, "
        "with \"interrupted\": true.");
    // The shared options may follow the subcommand's name too.
    command->fallthrough();
    return {command, [arguments, &options] { return autoplay(options, *arguments); }};
}
