/*
 * Plays the wall-hit sound when the sponge comes to rest, and at the start gives the animation's
 * mesh the materials of the sponge's body. awake() finds the sponge that start() and update()
 * read; update() remembers in queueDeform that it was moving and calls Deform() once it no longer
 * is.
 */
#include "player/draw_object_deform_controller.h"

#include "audio/sound_controller.h"
#include "platform/core/node.h"
#include "platform/render/animation.h"
#include "platform/render/mesh_renderer.h"
#include "player/draw_object_controller.h"
#include "registry/global_ref.h"

void DrawObjectDeformController::awake() {
    _drawObject = getComponent<DrawObjectController>();
}

void DrawObjectDeformController::start() {
    Animation* animation = _animation.get();
    DrawObjectController* sponge = _drawObject.get();
    if (!animation || !sponge || animation->node().childCount() == 0 || !sponge->objectMesh) return;
    auto* deformMesh = animation->node().child(0)->getComponent<MeshRenderer>();
    auto* body = sponge->objectMesh->getComponentInChildren<MeshRenderer>();
    if (deformMesh && body) deformMesh->setSharedMaterials(body->sharedMaterials());
}

void DrawObjectDeformController::update() {
    DrawObjectController* sponge = _drawObject.get();
    if (!sponge) return;
    if (sponge->moving) {
        // A slide that starts and ends between two updates goes unnoticed, and so makes no sound.
        queueDeform = true;
    } else if (queueDeform) {
        queueDeform = false;
        Deform(sponge->currentMoveDir);
    }
}

void DrawObjectDeformController::Deform(MOVE_DIRECTION /*direction*/) {
    if (SoundController* sounds = GlobalRef::soundController.get())
        sounds->PlaySoundEffect(SoundType::HitWall, false, false, true);
}
