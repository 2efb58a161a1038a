#pragma once
// DrawObject: a sponge's identity: its colour code, its stamp pattern and the materials and
// colours it paints with. init() dresses the sponge's renderers and particles in them.
#include <memory>

#include "platform/core/component.h"
#include "platform/render/color.h"
#include "platform/render/material.h"

class MeshRenderer;
class ParticleSystem;

class DrawObject : public Component {
public:
    enum class ObjType { SPONGE };

    ObjType objType = ObjType::SPONGE;
    std::shared_ptr<Material> drawColor;
    Color trailColorLight = Color::clear();
    Color trailColorDark = Color::clear();
    Color splashColor = Color::clear();
    Ref<MeshRenderer> mr;         // the body, when the sponge has one
    Ref<MeshRenderer> scraperMR;  // its first material slot shows the paint
    int colorInd = 0;
    bool shouldTriggerSplash = false;
    Ref<ParticleSystem> trailParticles;
    Ref<ParticleSystem> splashParticles;
    Ref<MeshRenderer> patternHatMR;  // the stamp on top, when the sponge has one
    int patternCode = -1;

    static constexpr Vec3 kPatternHatPosition{0.0f, 0.0f, -0.14f};

    // Applies the identity to the sponge's look.
    void init();
};
