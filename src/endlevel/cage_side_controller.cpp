/*
 * Flashes a cage side by fading its material's alpha from 0 to 0.7 and back. Each matching trigger
 * starts its own flash routine, which writes through setAlpha to the renderer found in start().
 */
#include "endlevel/cage_side_controller.h"

#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "util/lerping_util.h"

void CageSideController::start() {
    mr = getComponent<MeshRenderer>();
}

void CageSideController::onTriggerEnter(Collider& other) {
    if (other.node().tag == "Cage") startRoutine(flash());
}

Routine CageSideController::flash() {
    const auto apply = [this](float alpha) { setAlpha(alpha); };
    co_await LerpingUtil::Lerp(apply, kFlashSpeed, 0.0f, kFlashAlpha);
    co_await LerpingUtil::Lerp(apply, kFlashSpeed, kFlashAlpha, 0.0f);
    co_await Wait::nextFrame();
}

// Red, green and blue stay the side's own.
void CageSideController::setAlpha(float alpha) {
    // Without a renderer the flash still runs but changes nothing.
    if (!mr) return;
    Material& own = mr->material();
    own.setColor(own.color().withAlpha(alpha));
}
