#pragma once
// LevelRun: the face of the level being played that the rooms below the game flow see: the
// tutorial's direction gate, the free-draw flags, the level's colours and tiles, and the few calls
// a sponge makes into the run. The game controller is the one LevelRun of a level scene.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/types.h"
#include "registry/renderer_grid.h"

class Material;
class DrawObjectController;

class LevelRun : public Component {
public:
    struct LevelColor {
        int code = 0;
        std::shared_ptr<Material> mat;
    };

    bool gameOver = false;
    // The tutorial's gate, in the order RIGHT, UP, LEFT, DOWN; true lets that direction through.
    std::vector<bool> ignoreDirectionFlags;
    int currentTutorialSequence = 0;
    bool isTutorial = false;
    int maxTutorialSeqInd = 0;
    RendererGrid pathBlocksGrid;
    std::vector<LevelColor> levelColors;
    bool isInFreeDrawMode = false;
    bool isFreeDrawConfirmationWindowOpen = false;

    // The gate holds only while it has one flag per direction.
    bool directionGateActive() const { return ignoreDirectionFlags.size() == 4; }

    virtual void setNextTutorialSequence() = 0;
    virtual DrawObjectController* getClosestDrawObject(Vec3 pos) const = 0;
    // A sponge came to rest: the tutorial's hints step on.
    virtual void drawObjectArrived() = 0;
    // A swipe the tutorial's gate shut: the step's caption is shown again.
    virtual void gateRefused() = 0;
};
