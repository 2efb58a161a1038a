#pragma once
// Setting up the platform from the command line's options and running the game's scenes.
#include <filesystem>
#include <memory>

#include "app/app_options.h"
#include "platform/store/settings_store.h"

// What the platform needs beyond the engine: the assets root, the data folder and the store.
struct PlatformSetup {
    std::filesystem::path dataDirectory;
    std::unique_ptr<SettingsStore> store;
    ~PlatformSetup();
};

// Finds the assets, opens the settings store in the data folder and installs both; false (with
// the reason on stderr) when either cannot be had.
bool preparePlatform(const AppOptions& options, PlatformSetup& setup);

int runGame(const AppOptions& options);
