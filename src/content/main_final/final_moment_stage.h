#pragma once
// FinalMomentStage: the end of a level around the board. A cage of clear panes stands at the
// board's edges; at the win a staircase of multiplier blocks rises along its near edge and a
// sweep tagged "Cage" runs across it, bursting each block in turn and flashing the cage's sides
// on its way in and out. With reduced motion the blocks stand still: no sweep, no flash.
#include <array>

#include "platform/core/component.h"

class FinalMomentGenerator;

class FinalMomentStage : public Component {
public:
    static constexpr int kBlocks = 5;
    static constexpr float kBlockWidth = 1.0f;
    static constexpr float kBlockGap = 0.12f;
    static constexpr float kStepHeight = 0.2f;
    static constexpr float kBlockDepth = 0.8f;
    static constexpr float kCageHeight = 0.8f;
    static constexpr float kPaneThickness = 0.1f;
    static constexpr float kSweepDelay = 0.25f;  // the row is laid out and the lift has begun
    static constexpr float kSweepSeconds = 0.8f;

    Ref<FinalMomentGenerator> generator;
    std::array<Ref<Node>, 4> cageSides;  // left, right, near, far
    Ref<Node> sweep;

    void start() override;

private:
    void placeAround(Vec3 min, Vec3 max);
    void win();
    Routine sweepAcross();
    void raiseLabels();

    Vec3 sweepFrom_{0.0f};
    Vec3 sweepTo_{0.0f};
};

// On a multiplier block's body: the sweep's touch bursts the block.
class FinalMomentBlockContact : public Component {
public:
    void onTriggerEnter(Collider& other) override;
};
