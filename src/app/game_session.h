#pragma once
// Setting up the platform from the command line's options and running the game's scenes.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app_options.h"
#include "platform/resources/text_asset.h"
#include "platform/startup/platform.h"

class InstanceLock;

// The platform's options for the game: the Assets folder found, the data folder and the backends
// that a headless or a windowed run uses; false (with the reason on stderr) when the assets or
// the data folder cannot be had.
bool platformOptionsOf(const AppOptions& options, PlatformOptions& platform);

// The options of a headless tool run on the game's scenes (replay, autoplay): no window, no
// sound, the default screen size, and the store in memory unless a data folder is given.
bool headlessPlatformOptionsOf(const AppOptions& options, PlatformOptions& platform);
// One game or tool per data folder: a second would race the first one's writes. Locks the
// folder of `platform`'s store when it is on disk; false, with the reason on stderr, when another
// daub holds it or it cannot be locked.
bool lockDataFolder(const PlatformOptions& platform, std::unique_ptr<InstanceLock>& lock);
// Starts the platform on `engine` with the game's scenes registered; false, with the reason on
// stderr, when it cannot start.
bool startHeadlessGame(Engine& engine, const PlatformOptions& platform);

// Where the game starts: the scene of build index 0, a named scene, or a played document straight
// in "MainFinal", which then plays that document at every load; and for the makers' scenes the
// folder of levels they work on.
struct GameStart {
    std::string scene;
    std::optional<TextAsset> playedDocument;
    std::optional<std::filesystem::path> makersFolder;
    // Drives the frames once the game is set up; none: Engine::run(). The browser hands them to
    // the page.
    void (*hostFrames)(Engine& engine) = nullptr;
};
int runGame(const AppOptions& options, const GameStart& start = {});
