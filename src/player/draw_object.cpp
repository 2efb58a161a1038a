/*
 * Puts the sponge's paint material and trail colours on its renderers and particles, skipping
 * those that are not set.
 */
#include "player/draw_object.h"

#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

void DrawObject::init() {
    if (mr && drawColor) mr->setSharedMaterial(drawColor);
    if (scraperMR && drawColor) {
        // The list is copied, changed in its first slot and set whole, so the scraper's other
        // materials stay.
        std::vector<std::shared_ptr<Material>> slots = scraperMR->sharedMaterials();
        if (slots.empty())
            slots.push_back(drawColor);
        else
            slots.front() = drawColor;
        scraperMR->setSharedMaterials(std::move(slots));
    }
    for (ParticleSystem* particles : {trailParticles.get(), splashParticles.get()})
        if (particles) particles->startColor = {trailColorLight, trailColorDark};
    if (patternHatMR) patternHatMR->node().setLocalPosition(kPatternHatPosition);
}
