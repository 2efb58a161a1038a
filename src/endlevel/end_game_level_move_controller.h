#pragma once
// EndGameLevelMoveController: the flight of a solved level onto the notebook page. The painted
// floor lifts, turns and shrinks toward the page, then every tile flies on its own to its cell
// of the page's miniature and lands there with a flash, a burst, a ping and a light tap.
#include <vector>

#include "platform/core/component.h"
#include "platform/math/animation_curve.h"

class PathBlock;

class EndGameLevelMoveController : public Component {
public:
    static constexpr float kLiftHeight = 4.0f;
    static constexpr float kScaleTime = 0.3f;
    static constexpr float kFlightCap = 2.0f;  // seconds; a tile still on its way stays there
    static constexpr float kLandingReach = 0.05f;
    static constexpr float kShrinkRate = 2.0f;  // local scale a second, down to the tile's size
    static constexpr int kManyTiles = 20;       // from here on the tiles leave over a longer spell
    static constexpr float kReducedMotionHold = 0.3f;

    Ref<Node> endGameLevelParent;
    Ref<Node> endGameLevelTargetT;
    Ref<Node> finalMomentCam;
    Ref<Node> endGameCam;
    float moveUpLength = 1.0f;
    float rotateLength = 1.0f;
    bool playedPloop = false;
    AnimationCurve MoveUpCurve;
    AnimationCurve RotationCurve;

    void awake() override;

    // Started by the game controller's end routine, which waits for it.
    Routine MoveLevelToPaper(bool playPopOutSound);
    // A touch while the level flies: every tile takes its place on the page at once.
    void FinishNow();
    bool flying() const { return flying_; }

private:
    struct Flight {
        Ref<PathBlock> block;
        float speed = 0.0f;
        float clock = 0.0f;
        float delay = 0.0f;
    };

    void parentLevelToPivotTransform();
    Routine MoveUpByCurve(bool playPopupSound);
    Routine RotateByCurve();
    Routine scaleDownAndMoveForward();
    Routine moveToPaperRandomized(std::vector<Ref<PathBlock>> pathBlocks);
    // With reduced motion the tiles take their places on the page in one step, with no flash.
    Routine placeOnPaper(std::vector<Ref<PathBlock>> pathBlocks);
    std::vector<Flight> prepareFlights(const std::vector<Ref<PathBlock>>& pathBlocks) const;
    // Moves one frame's step; true when the tile stood on its goal before the step.
    bool fly(Flight& flight, float dt);
    void land(PathBlock& block);
    void snapToPaper(const std::vector<Ref<PathBlock>>& pathBlocks);
    void hideLevelParent();

    bool flying_ = false;
    bool finishNow_ = false;
};
