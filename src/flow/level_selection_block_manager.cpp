/*
 * Marks one page of the level map and times the camera's travel to the current block. awake()
 * reads the stored position, and Init() sets up the blocks, aims the camera and leaves the travel
 * time in lvlTMP. StartMove() depends on that time, so it has to come after Init(); it starts the
 * travel and schedules the panel.
 */
#include "flow/level_selection_block_manager.h"

#include <algorithm>

#include "flow/level_selection_block.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/animation.h"
#include "platform/render/camera_brain.h"
#include "platform/render/virtual_camera.h"
#include "platform/store/settings.h"
#include "registry/settings_keys.h"

namespace {
constexpr float kShortestDelay = 0.1f;
// The panel that loads the level comes up a second before the camera arrives.
constexpr float kPanelLead = 1.0f;
constexpr const char* kGameSceneName = "MainFinal";
}  // namespace

void LevelSelectionBlockManager::awake() {
    Init(Settings::getInt(Keys::IN_GAME_LVL, 0));
}

void LevelSelectionBlockManager::Init(int currLevel) {
    const int current = pageIndexOf(currLevel);
    const int count = static_cast<int>(blocks.size());
    for (int k = 0; k < count; ++k) {
        LevelSelectionBlock* block = blocks[static_cast<size_t>(k)].get();
        if (!block) continue;
        if (k < current) {
            Ref<Node> next;
            // The last block of the page, or one followed by an empty entry, gets no next node and
            // so draws no line.
            if (k + 1 < count && blocks[static_cast<size_t>(k + 1)])
                next = blocks[static_cast<size_t>(k + 1)]->node();
            block->Init(k + 1, true, false, true, next);
        } else if (k == current) {
            // The number comes from currLevel, not from k: stored position 45 falls on index 5 of
            // the page and shows 46.
            block->Init(currLevel + 1, false, true, true, {});
        } else {
            block->Init(k + 1, true, false, false, {});
        }
    }
    // Index 10 gives 0.25, so limits of 2 and 6 give a travel of 3. The highest index, 39, gives
    // 0.975, just short of the maximum.
    const float along = std::clamp(static_cast<float>(current) / kBlocksPerPage, 0.0f, 1.0f);
    lvlTMP = minTimeCamBlend + along * (maxTimeCamBlend - minTimeCamBlend);
    if (current >= count || !movingCam || !blocks[static_cast<size_t>(current)]) return;
    if (auto* travel = movingCam->getComponent<VirtualCamera>()) {
        Node& target = blocks[static_cast<size_t>(current)]->node();
        travel->lookAt = target;
        travel->follow = target;
    }
}

void LevelSelectionBlockManager::SpawnBlocks(int) {}

void LevelSelectionBlockManager::StartMove() {
    float delay = kShortestDelay;
    if (lvlTMP >= kShortestDelay) {
        // The travel takes the page's time: the farther the current block, the longer.
        if (cameraBrain) cameraBrain->blendTime = lvlTMP;
        if (blackPanelAnimation) blackPanelAnimation->play();
        if (movingCam) movingCam->setActive(true);
        if (moveCamPanel) moveCamPanel->setActive(false);
        // A travel of 3 brings the panel after 2; one of 0.5 would give -0.5 and is held at 0.1.
        delay = std::max(kShortestDelay, lvlTMP - kPanelLead);
    }
    invoke([this] { EnableLoadNewLevelPanel(); }, delay);
}

void LevelSelectionBlockManager::EnableLoadNewLevelPanel() {
    if (loadNewLevelPanel) loadNewLevelPanel->setActive(true);
}

void LevelSelectionBlockManager::LoadMainScene() {
    scene().engine().scenes().loadScene(kGameSceneName);
}
