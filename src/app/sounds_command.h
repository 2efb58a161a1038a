#pragma once
// daub sounds --out DIR: every sound effect as <SoundType>.wav and every music track as
// music_<n>.wav, so a maker can listen to them; one line per file on standard output.
#include "app/subcommand.h"

Subcommand addSoundsCommand(CLI::App& app);
