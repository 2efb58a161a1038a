/*
 * Sets the queue once, at creation; without a renderer nothing happens.
 */
#include "util/effects/set_render_que.h"

#include "platform/render/mesh_renderer.h"

void SetRenderQue::awake() {
    if (MeshRenderer* target = renderer.get()) target->material().renderQueue = kRenderQueue;
}
