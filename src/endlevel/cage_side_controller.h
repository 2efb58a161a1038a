#pragma once
// CageSideController: a side of the cage around the level that flashes when a node tagged "Cage"
// touches it. Flashes started while one runs run alongside it; the last value written wins.
#include "platform/core/component.h"

class MeshRenderer;

class CageSideController : public Component {
public:
    static constexpr float kFlashAlpha = 0.7f;
    static constexpr float kFlashSpeed = 5.0f;

    Ref<MeshRenderer> mr;

    void start() override;
    void onTriggerEnter(Collider& other) override;

private:
    Routine flash();
    void setAlpha(float alpha);
};
