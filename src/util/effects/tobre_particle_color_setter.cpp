/*
 * Copies the colour once, at start, so a later change of drawColor does not reach the particles.
 * If any link from the parent to its drawColor or the particle system is absent, it warns and
 * changes nothing.
 */
#include "util/effects/tobre_particle_color_setter.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/render/particle_system.h"
#include "player/draw_object.h"

void TobreParticleColorSetter::start() {
    Node* parent = node().parent();
    const DrawObject* owner = parent ? parent->getComponent<DrawObject>() : nullptr;
    auto* particles = getComponent<ParticleSystem>();
    if (!owner || !owner->drawColor || !particles) {
        Log::warning("TobreParticleColorSetter on \"" + node().name +
                     "\": needs a particle effect and a DrawObject with a drawColor on its parent");
        return;
    }
    particles->material().setColor(owner->drawColor->color());
}
