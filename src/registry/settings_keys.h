#pragma once
// Every key the game keeps in the settings store, named once. The defaults belong to each read.
namespace Keys {
// Progress through the level lists.
inline constexpr const char* IN_GAME_LVL = "IN_GAME_LVL";
inline constexpr const char* CURR_LVL_IND = "CURR_LVL_IND";
inline constexpr const char* NEXT_LVL_IND = "NEXT_LVL_IND";
inline constexpr const char* NEXT_LEVEL_IND = "NEXT_LEVEL_IND";
inline constexpr const char* IS_RANDOM_LVLS = "IS_RANDOM_LVLS";
inline constexpr const char* IS_RANDOM_COLS = "IS_RANDOM_COLS";
inline constexpr const char* randomCols = "randomCols";
inline constexpr const char* availableIndexes = "availableIndexes";
inline constexpr const char* recentSelection = "recentSelection";
inline constexpr const char* recentTags = "recentTags";
inline constexpr const char* CURR_HARD_LVL_IND = "CURR_HARD_LVL_IND";
inline constexpr const char* IN_GAME_HARD_LVL = "IN_GAME_HARD_LVL";
inline constexpr const char* IsHardLevel = "IsHardLevel";
// Coins and the help state of the level being played.
inline constexpr const char* Money = "Money";
inline constexpr const char* IsFreeDraw = "IsFreeDraw";
inline constexpr const char* RETRIES = "RETRIES";
inline constexpr const char* TUTORIAL = "TUTORIAL";
inline constexpr const char* currentLVL = "currentLVL";
// The player's switches.
inline constexpr const char* _usingSound = "_usingSound";
inline constexpr const char* _usingVibrations = "_usingVibrations";
inline constexpr const char* reduceMotion = "reduceMotion";
inline constexpr const char* colourBlindAid = "colourBlindAid";
inline constexpr const char* _usingMusic = "_usingMusic";
// 0 once the player asked not to confirm a hint's price again.
inline constexpr const char* hintAskFirst = "hintAskFirst";
// Publisher services.
inline constexpr const char* Rate_App = "Rate_App";
inline constexpr const char* TestType = "TestType";
// What the level-authoring scenes pass to each other.
inline constexpr const char* currentTestingLevel = "currentTestingLevel";
inline constexpr const char* currentEdit_ROW = "currentEdit_ROW";
inline constexpr const char* currentEdit_COL = "currentEdit_COL";
inline constexpr const char* AltIndex = "AltIndex";
inline constexpr const char* currentOverviewState = "currentOverviewState";
}  // namespace Keys
