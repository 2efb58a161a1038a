#pragma once
// FinalMomentBlock: one multiplier block of the final moment. It shows its multiplier, carries
// its material, and bursts particles when something reports a collision with it.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/render/material.h"

class TextMesh;
class MeshRenderer;
class ParticleSystem;

class FinalMomentBlock : public Component {
public:
    float multiplier = 0.0f;
    Ref<TextMesh> textMultiplier;
    Ref<MeshRenderer> meshRenderer;  // the body's scale is set on this renderer's parent node
    Ref<ParticleSystem> particleSystem;

    void init(float mult, const std::string& multS, std::shared_ptr<Material> mat);
    void onPlayerCollision();
};
