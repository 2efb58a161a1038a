#include "content/main_final/unseen_groups.h"

#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"

bool UnseenGroups::seen(const CanvasGroup& group) {
    if (!group.node().activeInHierarchy()) return false;
    float alpha = 1.0f;
    for (const Node* at = &group.node(); at; at = at->parent())
        if (const auto* enclosing = at->getComponent<CanvasGroup>()) alpha *= enclosing->alpha;
    return alpha >= kSeenAlpha;
}

void UnseenGroups::start() {
    apply();
}

// Every frame, before the next frame's input looks for the control under the pointer.
void UnseenGroups::update() {
    apply();
}

void UnseenGroups::apply() {
    for (const Ref<CanvasGroup>& group : groups)
        if (CanvasGroup* held = group.get()) held->blocksRaycasts = seen(*held);
}
