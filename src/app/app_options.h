#pragma once
// The options every command shares, as parsed from the command line.
#include <cstdint>
#include <string>

struct AppOptions {
    std::string dataDir;  // empty: the default data directory
    std::string assets;   // empty: found next to the executable or in the source tree
    bool headless = false;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string size = "450x975";
    int frames = 0;          // > 0: run this many frames, then quit (headless runs and checks)
    bool stats = false;      // print the frame statistics as one JSON line on exit
    std::string screenshot;  // a PNG of the last frame; a headless run then draws off-screen
};
