#pragma once
// LevelCounter: the HUD's ten-segment bar of the current group of ten levels, with a circle per
// level; at the end of a level it moves on to the next circle (or, at a full group, raises the
// numbers of the circles).
#include <array>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/color.h"

class Image;
struct Sprite;

class LevelCounter : public Component {
public:
    std::vector<Ref<Node>> activeCircles;
    Ref<Node> currentConnector;
    Ref<Node> animationCircle;
    Ref<Node> currentActiveCircle;
    int posInd = 0;
    int level = 0;
    Color clrCompleted;
    Color clrNotCompleted;
    std::vector<Ref<Image>> bars;
    std::array<std::shared_ptr<Sprite>, 2> indicators;

    static constexpr float kActiveScale = 1.3f;

    void start() override;
    void setCircles(int n);
    void gameOverSet();

private:
    Routine activateCircle(int j);
    // The circles reached in this group are shown, numbered, the current one raised and pulsing.
    void showReachedCircles(int n);
    // The circle's "AnimationCircle" becomes animationCircle, shown and playing.
    void startPulse(Node& circle);
};
