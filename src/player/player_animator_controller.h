#pragma once
// PlayerAnimatorController: turns the sponge's body toward where it slides and leans it back
// (the scraper up) while it slides, upright again when it stops.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/types.h"

class Animator;

class PlayerAnimatorController : public Component {
public:
    static constexpr float kMovingTilt = -30.0f;
    static constexpr float kSmoothTime = 0.12f;

    Ref<Animator> _ani;  // its node is the body this turns and tilts
    RoutineHandle c;
    Vec3 LookDir{0.0f};
    Quat refQ0{0.0f, 0.0f, 0.0f, 0.0f};
    float vel = 0.0f;

    void StartMoving(Vec3 dir);
    void StopMoving();

private:
    Routine rotateC();
    Routine tiltScrapper(float angle);
    Node* body() const;
};
