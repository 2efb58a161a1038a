#pragma once
// SpongeFeedback: a sponge's answer to a touch that slides nothing. Picked, it lifts a little; a
// swipe it refuses (into a wall or a neighbour, or once its one move is spent) bumps it toward
// that side with a soft sound and a light tap. A one-move sponge shows its mark until it moves,
// and the spent mark after.
#include "core/move_direction.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/math/types.h"

class DrawObjectController;

class SpongeFeedback : public Component {
public:
    static constexpr float kLiftHeight = 0.12f;
    static constexpr float kLiftSeconds = 0.22f;
    static constexpr float kBumpDistance = 0.14f;
    static constexpr float kBumpSeconds = 0.16f;

    Ref<DrawObjectController> sponge;
    Ref<Node> body;         // what lifts and bumps; it rests where it was at start
    Ref<Node> oneMoveMark;  // shown while a one-move sponge still has its move
    Ref<Node> spentMark;    // shown once that move is made

    void start() override;
    void update() override;

    void lift();
    void refuse(MOVE_DIRECTION dir);
    bool showsSpent() const { return spent_; }

private:
    Routine nudge(Vec3 offset, float seconds);
    void showMarks(bool oneMove, bool spent);

    Vec3 rest_{0.0f};
    bool spent_ = false;
    RoutineHandle nudging_;
};
