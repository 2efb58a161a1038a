#pragma once
// HintHand: the hand on the HUD that shows a swipe: it rests on a sponge's place on the screen
// and strokes toward the swipe's direction, again and again, until it is hidden.
#include "core/move_direction.h"
#include "platform/core/component.h"
#include "platform/math/types.h"

class Canvas;

class HintHand : public Component {
public:
    Ref<Canvas> canvas;    // the canvas the hand's node lies on, for the screen's scale
    float reach = 170.0f;  // canvas units of one stroke

    // The hand's node is active exactly while a swipe is shown.
    void show(Node& sponge, MOVE_DIRECTION direction);
    void hide();
    bool showing() const { return target_ && node().activeSelf(); }
    Node* sponge() const { return target_.get(); }
    MOVE_DIRECTION direction() const { return direction_; }

    void update() override;

private:
    Ref<Node> target_;
    MOVE_DIRECTION direction_ = MOVE_DIRECTION::UP;
    float phase_ = 0.0f;
};
