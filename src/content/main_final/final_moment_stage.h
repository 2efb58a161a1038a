#pragma once
// FinalMomentStage: the end of a level around the board. A cage of clear panes stands around the
// board; at the win a staircase of multiplier blocks rises along its near edge (its right edge
// where the screen has no room in front) and a sweep tagged "Cage" runs along the row, bursting
// each block in turn and flashing the cage's sides on its way in and out. With reduced motion
// the blocks stand still: no sweep, no flash.
#include <array>

#include "endlevel/level_screen_bounds.h"
#include "platform/core/component.h"

class FinalMomentGenerator;

class FinalMomentStage : public Component {
public:
    static constexpr int kBlocks = 5;
    static constexpr float kRowLength = 5.5f;   // at most; no longer than the board's edge
    static constexpr float kLabelSize = 0.42f;  // on a block one unit wide
    static constexpr float kBlockGap = 0.12f;
    static constexpr float kStepHeight = 0.2f;
    static constexpr float kBlockDepth = 0.8f;
    static constexpr float kCageHeight = 0.8f;
    static constexpr float kPaneThickness = 0.15f;
    // At once and quick: the lifting floor soon covers the row from the camera.
    static constexpr float kSweepSeconds = 0.5f;

    Ref<FinalMomentGenerator> generator;
    std::array<Ref<Node>, 4> cageSides;  // left, right, near, far
    Ref<Node> sweep;

    void start() override;

private:
    void placeAround(Vec3 min, Vec3 max);
    static bool inSight(const WorldBox& box);
    void win();
    Routine sweepAcross();
    void raiseLabels();

    float blockWidth_ = 1.0f;
    Vec3 sweepFrom_{0.0f};
    Vec3 sweepTo_{0.0f};
};

// On a multiplier block's body: the sweep's touch bursts the block.
class FinalMomentBlockContact : public Component {
public:
    void onTriggerEnter(Collider& other) override;
};
