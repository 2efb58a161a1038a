#pragma once
// Setting up the platform from the command line's options and running the game's scenes.
#include "app/app_options.h"
#include "platform/startup/platform.h"

// The platform's options for the game: the Assets folder found, the data folder and the backends
// that a headless or a windowed run uses; false (with the reason on stderr) when the assets or
// the data folder cannot be had.
bool platformOptionsOf(const AppOptions& options, PlatformOptions& platform);

int runGame(const AppOptions& options);
