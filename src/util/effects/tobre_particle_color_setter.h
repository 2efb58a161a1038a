#pragma once
// TobreParticleColorSetter: tints the particle effect on its node with the paint of the sponge
// it belongs to (the DrawObject on its parent).
#include "platform/core/component.h"

class TobreParticleColorSetter : public Component {
public:
    void start() override;
};
