#pragma once
// PathBlockSplatter: a decal of paint where a sponge enters its trigger volume: small, or big
// when the sponge comes head-on at the side the decal faces. It grows in about 1/8 s and fades
// after half a second. Inert until the first sponge of the level moves, so sponges standing on
// their start cells leave no splash.
#include <memory>
#include <vector>

#include "core/move_direction.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/math/animation_curve.h"
#include "platform/render/material.h"

class MeshRenderer;

class PathBlockSplatter : public Component {
public:
    enum class Direction { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

    static constexpr float kGrowSpeed = 8.0f;
    static constexpr float kFadeSpeed = 2.0f;
    static constexpr float kFadeDelay = 0.5f;
    static constexpr float kAlpha = 0.9f;

    Ref<MeshRenderer> _meshRendererSmall;
    Ref<MeshRenderer> _meshRendererBig;
    std::vector<std::shared_ptr<Material>> splatterMatsSmall;
    std::vector<std::shared_ptr<Material>> splatterMatsBig;
    Direction _direction = Direction::None;
    AnimationCurve _animationCurve = AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve _animationCurveScalingUp = AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
    Ref<MeshRenderer> _selectedMR;
    bool active = false;

    static bool isHeadOn(MOVE_DIRECTION moveDir, Direction facing);

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onSwipeEnableSplatters();
    void StopScaling();
    Routine ScaleUp();
    Routine ScaleDown();

private:
    Node* decalRoot();
    void setDecal(float scale, float alpha);
    Event::ListenerId firstSwipeListener_ = 0;
};
