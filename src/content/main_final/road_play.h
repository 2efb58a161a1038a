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
};

// The engine must have the game's scenes registered and its services in place. The analytics
// lines are counted from `log`, which is cleared as the road goes.
RoadSummary playRoad(Engine& engine, int levels, Log::Capture& log);
