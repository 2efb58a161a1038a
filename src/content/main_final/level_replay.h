#pragma once
// Plays swipes on "MainFinal" through the pointer, as a player's finger would, and reports the
// board: what daub replay prints and what the scene tests compare with the logical board.
#include <optional>
#include <string>
#include <vector>

#include "core/move_list.h"
#include "platform/core/engine.h"
#include "platform/input/pointer_script.h"
#include "platform/json/json.h"
#include "platform/resources/text_asset.h"

struct ReplayRun {
    TextAsset document;  // played as the current level of the normal road
    std::vector<SpongeMove> moves;
    double afterSeconds = 2.0;  // how long the run goes on after the last move
    int playerLevel = 0;        // the skill tracker's: above 0 plays alternative N - 1
    bool layout = false;        // the report's board also gets the screen's "layout"
    // Played in place of the moves when there are any: seconds from the level's start.
    std::vector<PointerScriptEvent> pointerScript{};
};

struct ReplayReport {
    // The members of daub simulate, from the scene: "solved", "coloredCorrectly", "sponges",
    // "tiles"; then "gameOver", "keys" and, when asked for, "layout".
    Json board;
    bool loadRequested = false;  // the run ended at a scene-load request
    double gameSeconds = 0.0;
};

// The engine must have the game's scenes registered and its services in place.
ReplayReport replayLevel(Engine& engine, const ReplayRun& run);

// Plays the run's moves on the active game scene, built or already playing, until the moves are
// done and afterSeconds have passed or the scene asks for a load; the run's document is not used.
ReplayReport playOnActiveScene(Engine& engine, const ReplayRun& run);

// After "MainFinal" is built and before it starts: `document` becomes the current level.
void setCurrentLevelDocument(Scene& scene, const TextAsset& document);
