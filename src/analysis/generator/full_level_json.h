#pragma once
// A level document as JSON with every key it uses: the editor's object (which leaves out the keys
// the editor never writes), then the one-move sponge, the tutorial steps and the difficulty, then
// "alternatives" as the editor writes it.
#include "core/level_document.h"
#include "platform/json/json.h"

Json fullLevelJson(const LevelDocument& document);
