#pragma once
// Plays the road from the entry scene, headless, level after level with the solver's swipes, as a
// player would: hard offers taken and declined in turn, prompts and notices answered.
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/json/json.h"

struct RoadSummary {
    int levelsPlayed = 0;
    int wins = 0;
    long long analyticsEvents = 0;
    Json failed = Json::array();  // {"position", "name"} of each level not won by its swipes
    bool interrupted = false;     // the engine was asked to quit before the count was played
};

// The engine must have the game's scenes registered and its services in place; the road stops
// at the next frame once the engine is asked to quit. The analytics
// lines are counted from `log`, which is cleared as the road goes.
RoadSummary playRoad(Engine& engine, int levels, Log::Capture& log);
