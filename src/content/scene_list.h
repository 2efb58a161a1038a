#pragma once
// The scenes the game is built with, in build order (build index = position): the entry scene,
// "Tutorial1", the level map "LevelSelectionScreen" and the game scene "MainFinal" at index 3.
#include <optional>

#include "platform/core/scene_manager.h"
#include "platform/resources/text_asset.h"

// With a played document, every load of "MainFinal" plays that document as its level: a maker
// tries one level, and winning it plays it again.
void registerGameScenes(SceneManager& scenes,
                        const std::optional<TextAsset>& playedDocument = std::nullopt);
