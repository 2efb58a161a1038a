#pragma once
// LevelSelectionBlockManager: the level map, a page of blocks in play order. At creation it marks
// the passed blocks, the current one and the hidden rest from the stored position, and points the
// travelling camera at the current block; the farther along the page, the longer the travel.
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node_template.h"
#include "platform/core/ref.h"

class LevelSelectionBlock;
class Animation;
class CameraBrain;

class LevelSelectionBlockManager : public Component {
public:
    static constexpr int kBlocksPerPage = 40;

    std::vector<Ref<LevelSelectionBlock>> blocks;
    NodeTemplate blockPrefab;
    Ref<Node> movingCam;
    Ref<CameraBrain> cameraBrain;
    float minTimeCamBlend = 0.0f;
    float maxTimeCamBlend = 0.0f;
    Ref<Animation> blackPanelAnimation;
    Ref<Node> moveCamPanel;
    Ref<Node> loadNewLevelPanel;
    float lvlTMP = 0.0f;

    void awake() override;

    void Init(int currLevel);
    void SpawnBlocks(int currLevel);
    void StartMove();
    void EnableLoadNewLevelPanel();
    void LoadMainScene();

    // The page position of the current block.
    static int pageIndexOf(int currLevel) { return currLevel % kBlocksPerPage; }
};
