/*
 * Takes the shared command-line options to a running engine, either for a whole game or for
 * commands that drive a headless engine themselves. Options are first resolved into platform
 * options, then the data folder is locked, then the platform is started and the scenes are
 * registered; the order matters, as each step uses the one before. runGame goes through all of it,
 * loads the first scene and plays the frames, while headless commands call the same steps one by
 * one. Failures are printed where they are found, and callers only pass on an exit code.
 */
#include "app/game_session.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "app/command_line.h"
#include "app/stop_signals.h"
#include "authoring/makers_folder.h"
#include "content/main_final/main_final_scene.h"
#include "content/scene_list.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/log_file.h"
#include "platform/input/screen.h"
#include "platform/render/render_service.h"
#include "platform/render/screenshot.h"
#include "platform/resources/assets_directory.h"
#include "platform/startup/executable_folder.h"
#include "platform/store/data_directory.h"
#include "platform/store/instance_lock.h"

namespace {
// A named folder wins without being checked here; empty when none is named and no default can be
// found.
std::optional<std::filesystem::path> dataDirectoryOf(const AppOptions& options) {
    if (!options.dataDir.empty()) return std::filesystem::path(options.dataDir);
    return defaultDataDirectory();
}

// The analytics file and the log: with --data-dir in that one folder, else in the state folder.
std::optional<std::filesystem::path> stateDirectoryOf(const AppOptions& options) {
    if (!options.dataDir.empty()) return std::filesystem::path(options.dataDir);
    return defaultStateDirectory();
}

// The starting values are what remains should the size not parse, and they match the default of
// the option.
std::pair<int, int> windowSizeOf(const AppOptions& options) {
    int width = 450, height = 975;
    readSize(options.size, width, height);  // checked by the parser
    return {width, height};
}

// The flag is asked, not the value, so that --seed 0 is a fixed seed like any other. Otherwise the
// clock gives a new one for each run.
uint64_t seedOf(const AppOptions& options) {
    if (options.seedGiven) return options.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// What a running game holds, in the order it is set up. On the heap: the browser's host hands
// the frames to the page and never returns, and the game lives on past this call's frame.
struct RunningGame {
    // Members are destroyed from the last to the first: the signal handling goes before the engine
    // it points to, the engine before the lock on its data folder, and the log file last, so that
    // it can still take what the others write while ending.
    std::optional<Log::FileSink> logFile;
    std::unique_ptr<InstanceLock> lock;
    std::optional<Engine> engine;
    std::optional<StopOnSignals> stopOnSignals;
};
}  // namespace

// Every check comes before the first write to `platform`, so on false it is as the caller left it,
// with the reason already printed.
bool platformOptionsOf(const AppOptions& options, PlatformOptions& platform) {
    std::optional<std::filesystem::path> override;
    if (!options.assets.empty()) override = std::filesystem::path(options.assets);
    const auto assets = findAssetsDirectory(Platform::executableFolder(), override);
    if (!assets) {
        std::fprintf(stderr, "daub: no Assets folder found (give one with --assets DIR)\n");
        return false;
    }
    // An empty or unreadable folder would run the game with no levels and no word of it.
    std::error_code error;
    // Only a folder the user named is checked here. The overload with an error code does not
    // throw, so a folder that cannot be read counts as one without Resources.
    if (override && !std::filesystem::is_directory(*assets / "Resources", error)) {
        std::fprintf(stderr, "daub: %s: holds no readable Resources folder (--assets)\n",
                     assets->string().c_str());
        return false;
    }
    const auto dataDir = dataDirectoryOf(options);
    if (!dataDir) {
        std::fprintf(stderr,
                     "daub: no data folder: set XDG_DATA_HOME or HOME, or give --data-dir\n");
        return false;
    }
    // From here on nothing fails. The state folder may still be empty, unlike the data folder,
    // which was required above.
    platform.assets = *assets;
    platform.windowIcon = installedIconOf(*assets, DAUB_APP_ID);
    platform.dataDirectory = *dataDir;
    platform.stateDirectory = stateDirectoryOf(options);
    std::tie(platform.width, platform.height) = windowSizeOf(options);
    // A headless run's frames are not real time: no window, no sound, no rumble.
    platform.display = !options.headless            ? RenderMode::Window
                       : options.screenshot.empty() ? RenderMode::Null
                                                    : RenderMode::Offscreen;
    platform.audio = options.headless ? AudioOutput::Silent : AudioOutput::Device;
    platform.rumble = !options.headless;
    return true;
}

// Resolves the options as for a game, then overrules them: --size and --screenshot have no effect
// on such a run, and it is headless without --headless.
bool headlessPlatformOptionsOf(const AppOptions& options, PlatformOptions& platform) {
    if (!platformOptionsOf(options, platform)) return false;
    platform.display = RenderMode::Null;
    platform.audio = AudioOutput::Silent;
    platform.rumble = false;
    platform.width = Screen::kDefaultWidth;
    platform.height = Screen::kDefaultHeight;
    // Without --data-dir the run must not touch the player's own progress, so both default folders
    // found above are dropped again. lockDataFolder then has nothing to lock.
    if (options.dataDir.empty()) {
        platform.dataDirectory.reset();
        platform.stateDirectory.reset();
    }
    return true;
}

// True means that the caller may go on, not that a lock is held: with no data folder `lock` stays
// null. The caller owns the lock and must keep it until the engine is gone.
bool lockDataFolder(const PlatformOptions& platform, std::unique_ptr<InstanceLock>& lock) {
    if (!platform.dataDirectory) return true;
    InstanceLockAttempt attempt = InstanceLock::acquire(*platform.dataDirectory);
    if (!attempt.lock) {
        std::fprintf(stderr, "daub: %s\n", attempt.error.c_str());
        return false;
    }
    lock = std::move(attempt.lock);
    return true;
}

// Leaves no scene loaded; that is for the caller. The lock, where one is needed, must already be
// held, as starting the platform opens the store.
bool startHeadlessGame(Engine& engine, const PlatformOptions& platform) {
    if (const auto failure = Platform::start(engine, platform)) {
        std::fprintf(stderr, "daub: %s\n", failure->reason.c_str());
        return false;
    }
    registerGameScenes(engine.scenes());
    return true;
}

// The exit code tells where the run ended: 2 for input, folders, lock, store, a missing display or
// an unsaved screenshot, 1 for a window that would not open, and 0 otherwise, including when a
// quit was requested before all frames were played.
int runGame(const AppOptions& options, const GameStart& start) {
    const std::optional<TextAsset>& playedDocument = start.playedDocument;
    // A played document is a maker's try: it neither reads nor advances the player's progress,
    // unless a data folder is given.
    const bool keepsState = !playedDocument || !options.dataDir.empty();
    // Used for the log file here and for the platform below, so both go to the same place or, for
    // a maker's try, to none.
    const std::optional<std::filesystem::path> stateDir =
        keepsState ? stateDirectoryOf(options) : std::nullopt;
    auto game = std::make_unique<RunningGame>();
    std::optional<Log::FileSink>& logFile = game->logFile;
    // Opened before the remaining setup, so that warnings and the line naming the Assets are in
    // the file too. A file that cannot be opened is only a warning, and the game still runs.
    if (stateDir) logFile.emplace(*stateDir / "daub.log");
    if (logFile && !logFile->error().empty()) Log::warning("log: " + logFile->error());
    PlatformOptions platform;
    if (!platformOptionsOf(options, platform)) return ExitCode::unusable;
    // Replaces what platformOptionsOf filled in, which knows nothing of a played document. For a
    // maker's try without --data-dir both folders end up empty, and the lock below is skipped.
    platform.stateDirectory = stateDir;
    if (!keepsState) platform.dataDirectory.reset();
    Log::info("assets: " + platform.assets.string());  // which install or tree is played
    // Held until the engine and its store are gone.
    if (!lockDataFolder(platform, game->lock)) return ExitCode::unusable;
    EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.seed = seedOf(options);
    Engine& engine = game->engine.emplace(engineOptions);
    game->stopOnSignals.emplace(&engine);  // before the window, which then keeps these handlers
    if (const auto failure = Platform::start(engine, platform)) {
        // Two causes are problems of the environment and return at once; the display case leaves
        // the switch for the shared message below it and the code for a negative answer.
        switch (failure->part) {
            case StartFailure::Part::Store:
                std::fprintf(stderr, "daub: %s\n", failure->reason.c_str());
                return ExitCode::unusable;
            case StartFailure::Part::NoDisplay:
                std::fprintf(
                    stderr,
                    "daub: %s; there is no display to show the game's window on. Run it "
                    "with --headless (and --frames N), or set SDL_VIDEODRIVER=offscreen to "
                    "run it unseen on purpose\n",
                    failure->reason.c_str());
                return ExitCode::unusable;
            case StartFailure::Part::Display:
                break;
        }
        std::fprintf(stderr, "daub: no window could be opened: %s\n", failure->reason.c_str());
        return ExitCode::negative;
    }
    // Added before any scene is loaded, so that the first scene can already find it.
    if (start.makersFolder) engine.addService<MakersFolder>(*start.makersFolder);
    registerGameScenes(engine.scenes(), playedDocument);
    // A played document takes precedence over a named scene, and with neither the game begins at
    // the first scene of the list.
    if (playedDocument)
        engine.scenes().loadScene(kMainFinalSceneName);
    else if (!start.scene.empty())
        engine.scenes().loadScene(start.scene);
    else
        engine.scenes().loadScene(0);
    // A frame count comes before the host's loop and the engine's own. With --frames 10, a quit
    // requested during the fourth frame ends the run after four.
    if (options.frames > 0)
        for (int frame = 0; frame < options.frames && !engine.quitRequested(); ++frame)
            engine.step();
    else if (start.hostFrames)
        start.hostFrames(engine);
    else
        engine.run();
    // Nothing is printed when there is no render service to ask.
    if (options.stats)
        if (const RenderService* renderer = RenderService::find())
            std::printf("%s\n", renderer->statsLog().summaryJson().c_str());
    std::string error;
    // Runs after the last frame and uses the same width and height the platform was started with.
    // A failed save makes the whole run unusable, even though the frames were played.
    if (!options.screenshot.empty() &&
        !Screenshot::saveFrame(options.screenshot, platform.width, platform.height, &error)) {
        std::fprintf(stderr, "daub: %s\n", error.c_str());
        return ExitCode::unusable;
    }
    return ExitCode::done;
}
