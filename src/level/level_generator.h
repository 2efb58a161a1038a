#pragma once
// LevelGenerator: turns the chosen level document into the playable scene (tiles, blocks, sponges,
// edge walls, the tutorial settings and the level's colour and pattern lists) and lays out the
// flat preview of the next level on the notebook page.
#include <optional>
#include <vector>

#include "core/components/parse_all_combinations.h"
#include "core/int_grid.h"
#include "core/level_document.h"
#include "platform/core/component.h"
#include "platform/core/node_template.h"
#include "platform/resources/text_asset.h"

class ColorManager;
class PatternManager;
class AudioSource;

class LevelGenerator : public Component {
public:
    // --- set in the scene ---
    NodeTemplate blockPathPrefab;
    NodeTemplate blockUnpaintablePrefab;
    NodeTemplate blockWallPrefab;
    NodeTemplate blockBorder;
    std::optional<TextAsset> levelAsset;
    std::optional<TextAsset> levelAsset_NextLevel;
    NodeTemplate drawObjectPrefab;
    NodeTemplate wallPrefab;
    Ref<ColorManager> colManager;
    Ref<PatternManager> patternManager;
    std::vector<Ref<Node>> rollObjects;
    Ref<AudioSource> wooshSound;
    Ref<AudioSource> slidingSound;
    NodeTemplate tilePrefab;
    // The level node that the generator's own node stands for: a BlockGrid with the children
    // "Blocks", "BlocksPathEmpty", "Blocks_NextLevel" and "BlocksPathEmpty_NextLevel".
    NodeTemplate levelNodePrefab;

    // --- handed on by level progression with the documents ---
    Ref<ParseAllCombinations> parseColorCombos;

    // --- set by the generator ---
    bool isHardLevel = false;
    Ref<Node> levelBlocksParent;
    Ref<Node> levelPathBlocksParent;
    float blockSize = 1.0f;
    IntGrid level;
    IntGrid patternGrid;
    ColorGroup colorCombo;
    // The level as played: its document in the version the player's skill chose, read once as
    // the level is built. The hint's board and autoplay read it here.
    std::optional<LevelDocument> playedDocument;

    void spawnLevel();
    void spawnNextLevel();
    void setDrawColors(const LevelDocument& data);
    void spawnDrawObjects(const LevelDocument& data);
    void pickRandomColorCombo(const LevelDocument& data);
    ColorGroup getColorCombo(int numOfColsForLevel) const;

private:
    Vec3 cellPosition(int row, int col, int cols) const;
    Node& makeLevelNode(const TextAsset& asset);
    void spawnWalls(const LevelDocument& data);
};
