#pragma once
// Setting up the platform from the command line's options and running the game's scenes.
#include <filesystem>
#include <memory>

#include "app/app_options.h"
#include "platform/store/instance_lock.h"
#include "platform/store/settings_store.h"
#include "platform/store/store_report.h"

// What the platform needs beyond the engine: the assets root, the data folder and the store.
struct PlatformSetup {
    std::unique_ptr<InstanceLock> instanceLock;  // first made, last released: after the store
    std::filesystem::path dataDirectory;
    std::unique_ptr<SettingsStore> store;
    std::optional<KeptAsideStore> keptAside;
    ~PlatformSetup();
};

// Finds the assets, takes the data folder for this game, opens the settings store there and
// installs both; false (with the reason on stderr) when any cannot be had, another game holding
// the folder included.
bool preparePlatform(const AppOptions& options, PlatformSetup& setup);

int runGame(const AppOptions& options);
