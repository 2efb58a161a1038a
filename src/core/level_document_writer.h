#pragma once
// Writing level documents as the editor's save and the board's tagging do. Keys stay in the order
// they were first added (Json keeps member order), so a loaded tree that is changed and written
// back keeps its keys in place.
#include <string>

#include "core/level_document.h"
#include "platform/json/json.h"

// The editor's object without "alternatives": "gridData"; "wallData" and "patternsData" row by
// row; "drawObjData" ("patternCode" only for a sponge with a stamp); "colorData";
// "patternsENUMSData"; "tag" unless it is empty. Its compact text is a "levelString".
Json levelJson(const LevelDocument& document);

// One entry of "alternatives".
Json alternativeEntry(int difficulty, std::string levelString);

// The editor's file text: compact, a line feed after every "]," and "}," before "alternatives",
// a line feed before it, and one after every alternative's closing `"break":"!"}`.
std::string saveLayout(const Json& document);

// The board's file text after tagging: compact with a line feed after every "]," and "}," of the
// whole text, inside "levelString" values too (readers skip line feeds).
std::string tagLayout(const Json& document);
