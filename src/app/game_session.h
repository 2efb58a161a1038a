#pragma once
// Setting up the platform from the command line's options and running the game's scenes.
#include "app/app_options.h"

int runGame(const AppOptions& options);
