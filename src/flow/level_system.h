#pragma once
// LevelSystem: level progression. It chooses the current and next level documents from the stored
// road (init) and advances the road after a win (setNextLevel); all its state is in the store.
#include <optional>
#include <string>
#include <vector>

#include "core/components/parse_all_combinations.h"
#include "platform/core/component.h"
#include "platform/resources/text_asset.h"

class Text;

// What init chose: the documents for the level generator and the hard-slot facts.
struct LevelChoice {
    std::optional<TextAsset> current;
    std::optional<TextAsset> next;
    bool showHardLevel = false;  // the level is the last one before a hard slot
    bool hardSlot = false;
    int hardDifficulty = 0;
};

class LevelSystem : public Component {
public:
    std::vector<TextAsset> levelFiles;
    std::vector<TextAsset> bonusLevelFiles;
    std::vector<TextAsset> hardLevelFiles;
    int levelCount = 0;
    int bonusLevelCount = 0;
    int hardLevelCount = 0;
    int currentLevelInd = 0;
    int currentBonusLevelInd = 0;
    int nextLevelInd = 0;
    Ref<Text> debugText;
    bool isInSingleLevelTestScene = false;
    bool loadFromPrefs = true;
    Ref<ParseAllCombinations> parseColorCombos;

    // Chooses the levels and hands them to the registered level generator and game controller.
    void init();
    // The choice of init, without handing it on.
    LevelChoice chooseLevels();
    // One transaction: the road's position and indexes move together.
    void setNextLevel();

private:
    void advance();
    int getRandomIntInRange();
    void updateRecentSelection(int selectedInd, const std::optional<std::string>& selectedTag);
    void resetAvailableIndexes();
};
