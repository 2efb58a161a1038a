/*
 * Fills in one multiplier block's label and material and plays its particle burst on a collision;
 * a scene reference left unset skips only its own step.
 */
#include "endlevel/final_moment_block.h"

#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"

void FinalMomentBlock::init(float mult, const std::string& multS, std::shared_ptr<Material> mat) {
    multiplier = mult;
    if (textMultiplier) textMultiplier->text = multS;
    if (meshRenderer) meshRenderer->setSharedMaterial(std::move(mat));
}

void FinalMomentBlock::onPlayerCollision() {
    if (particleSystem) particleSystem->play();
}
