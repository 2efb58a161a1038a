/*
 * A routine waits for two frame ends, places the display node and then sorts the nodes tagged
 * "DrawObj" by position: one band is hidden, the nodes with x above 5 get a cube mesh and a
 * ConnectedBlob. Their controllers are collected on the way and linked afterwards.
 */
#include "util/effects/nyan_cat_script.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"
#include "player/connected_blob.h"
#include "player/draw_object.h"
#include "player/draw_object_controller.h"

namespace {
constexpr float kDisplayScale = 0.7f;
constexpr Vec3 kDisplayPosition{-30.0f, 0.33f, -0.52f};

// The sponge's body: the DrawObject's, else the first mesh renderer below it.
MeshRenderer* bodyOf(Node& sponge) {
    if (const auto* drawObject = sponge.getComponent<DrawObject>())
        if (MeshRenderer* body = drawObject->mr.get()) return body;
    return sponge.getComponentInChildren<MeshRenderer>();
}
}  // namespace

void NyanCatScript::start() {
    startRoutine(arrange());
}

Routine NyanCatScript::arrange() {
    co_await Wait::endOfFrame();
    co_await Wait::endOfFrame();
    if (Node* display = displayNyanCat.get()) {
        display->setLocalScale(Vec3(kDisplayScale));
        display->setLocalPosition(kDisplayPosition);
    }
    std::vector<Ref<DrawObjectController>> joined;
    for (Node* sponge : scene().findNodesWithTag("DrawObj")) {
        const Vec3 at = sponge->position();
        MeshRenderer* body = bodyOf(*sponge);
        // Only the renderer is switched off; the node and its other components stay as they are.
        if (at.x > -9.1f && at.x < -3.9f && at.z > -10.0f && body) body->setEnabled(false);
        if (at.x > 5.0f) {
            Log::debug("asa");
            sponge->addComponent<ConnectedBlob>();
            if (body) body->mesh = cubeMesh;
            if (auto* controller = sponge->getComponent<DrawObjectController>())
                joined.push_back(controller);
        }
    }
    // This needs a second pass because the list is complete only after the last sponge. Each blob
    // gets the whole list, its own controller included.
    for (const Ref<DrawObjectController>& controller : joined)
        if (controller)
            if (auto* blob = controller->getComponent<ConnectedBlob>())
                blob->connectedBlobs = joined;
}
