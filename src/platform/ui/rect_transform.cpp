/*
 * Computes a node's rectangle from its parent's and chains its transform onto the parent's matrix.
 * Hit tests go the other way, through the inverse matrix, so turned and scaled nodes are tested in
 * their own space.
 */
#include "platform/ui/rect_transform.h"

#include <glm/gtc/matrix_transform.hpp>

bool UiPlacement::contains(Vec2 canvasPoint) const {
    const Vec4 local = glm::inverse(toCanvas) * Vec4(canvasPoint, 0.0f, 1.0f);
    return rect.contains(Vec2(local));
}

void RectTransform::stretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f};
}

UiPlacement RectTransform::place(const Node& node, const UiPlacement& parent) {
    const Rect& outer = parent.rect;
    Rect rect = outer;
    Vec2 pivotPoint = outer.center();
    if (const auto* rt = node.getComponent<RectTransform>()) {
        const Vec2 low = outer.min + rt->anchorMin * outer.size();
        const Vec2 high = outer.min + rt->anchorMax * outer.size();
        // In a parent 1000 wide, the default anchors meet at 500; sizeDelta 100 gives width 100,
        // and pivot 0.5 puts the rectangle at 450 to 550.
        const Vec2 size = high - low + rt->sizeDelta;
        pivotPoint = low + (high - low) * rt->pivot + rt->anchoredPosition;
        rect.min = pivotPoint - size * rt->pivot;
        rect.max = rect.min + size;
    }
    // The node's transform about the pivot: move by its position, then turn and scale.
    const Vec3 offset = node.localPosition();
    const Vec3 scale = node.localScale();
    // The matrices act on a point in reverse order: the pivot goes to the origin, then scale,
    // rotation, and the move back plus the local position.
    Mat4 local = glm::translate(Mat4(1.0f), Vec3(pivotPoint + Vec2(offset), 0.0f));
    local *= glm::mat4_cast(node.localRotation());
    local = glm::scale(local, Vec3(scale.x, scale.y, 1.0f));
    local = glm::translate(local, Vec3(-pivotPoint, 0.0f));
    return {rect, parent.toCanvas * local};
}
