/*
 * Turns the node tree under a canvas into a flat list of placed graphics and draws it. Layout
 * works in canvas units, which scaleFactor ties to screen pixels, with the origin at the bottom
 * left. layOut starts from the safe rectangle and collect walks down, carrying placement, alpha
 * and input flags; drawOverlay batches the result. pixelRect repeats the placement for a single
 * node and converts it to pixels.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/input/screen.h"
#include "platform/render/enabled_list.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

// Pixels per canvas unit. The lower bounds keep a zero reference or a zero-sized screen from
// causing a division by zero here or in size.
float Canvas::scaleFactor(Vec2 screenPixels) const {
    if (scaling == Scaling::ByDensity) {
        return std::max(Screen::pixelsPerDp(screenPixels) * kReferenceWidthDp /
                            std::max(referenceResolution.x, 1.0f),
                        1e-6f);
    }
    const Vec2 ratio = screenPixels / glm::max(referenceResolution, Vec2(1.0f));
    // The smaller ratio makes the whole reference fit: 1600x1200 pixels over an 800x400 reference
    // give ratios 2 and 3, so the scale is 2 and the canvas measures 800x600.
    return std::max(std::min(ratio.x, ratio.y), 1e-6f);
}

Vec2 Canvas::size(Vec2 screenPixels) const {
    return screenPixels / scaleFactor(screenPixels);
}

Rect Canvas::safeRect(Vec2 screenPixels) const {
    const ScreenInsets insets = Screen::safeArea();
    const float scale = scaleFactor(screenPixels);
    const Vec2 extent = size(screenPixels);
    // Canvas units run upward: the top inset comes off the far end.
    const Vec2 low = Vec2(insets.left, insets.bottom) / scale;
    const Vec2 high = extent - Vec2(insets.right, insets.top) / scale;
    // Insets larger than the screen give an empty rectangle, not an inverted one: with extent 100,
    // left 70 and right 50, low is 70 and high rises from 50 to 70.
    return {glm::min(low, extent), glm::max(high, glm::min(low, extent))};
}

namespace {
bool coversWholeScreen(const Node& node) {
    const auto* rt = node.getComponent<RectTransform>();
    return rt && rt->coversWholeScreen;
}
}  // namespace

UiPlacement Canvas::wholeScreen(Vec2 screenPixels) const {
    return {{Vec2(0.0f), size(screenPixels)}, Mat4(1.0f)};
}

// The returned list is the canvas's own and is refilled by the next call. wholeScreen_ must be set
// before collect, which reads it.
const std::vector<UiElement>& Canvas::layOut(Vec2 screenPixels) {
    elements_.clear();
    wholeScreen_ = wholeScreen(screenPixels);
    const UiPlacement root{safeRect(screenPixels), Mat4(1.0f)};
    for (int i = 0; i < node().childCount(); ++i) {
        const Node& child = *node().child(i);
        if (child.activeSelf()) collect(child, RectTransform::place(child, root), 1.0f, true, true);
    }
    return elements_;
}

std::optional<Rect> Canvas::pixelRect(const Node& target, Vec2 screenPixels) const {
    std::vector<const Node*> chain;
    for (const Node* at = &target; at != &node(); at = at->parent()) {
        // Running past the root means the target is not under this canvas.
        if (!at) return std::nullopt;
        chain.push_back(at);
    }
    UiPlacement placement{safeRect(screenPixels), Mat4(1.0f)};
    // The chain was gathered from the target upward, so it is walked backwards: each placement
    // needs its parent's.
    for (auto at = chain.rbegin(); at != chain.rend(); ++at)
        placement = RectTransform::place(**at, placement);
    if (coversWholeScreen(target)) placement = wholeScreen(screenPixels);
    const float scale = scaleFactor(screenPixels);
    const Rect& rect = placement.rect;
    // Starts inverted so that the first corner replaces both bounds. All four corners are needed
    // because a rotated rectangle can have its extremes at any of them.
    Rect pixels{Vec2(1e9f), Vec2(-1e9f)};
    for (const Vec2 corner :
         {rect.min, rect.max, Vec2(rect.min.x, rect.max.y), Vec2(rect.max.x, rect.min.y)}) {
        const Vec2 at = placement.toCanvasPoint(corner) * scale;
        pixels.min = glm::min(pixels.min, at);
        pixels.max = glm::max(pixels.max, at);
    }
    return pixels;
}

// Group settings accumulate on the way down: alpha 0.5 inside alpha 0.5 gives 0.25, and a flag
// once false stays false below.
void Canvas::collect(const Node& at, const UiPlacement& placement, float alpha, bool interactable,
                     bool blocksRaycasts) {
    if (at.getComponent<Canvas>()) return;  // a nested canvas draws itself
    if (const auto* group = at.getComponent<CanvasGroup>(); group && group->enabled()) {
        alpha *= group->alpha;
        interactable = interactable && group->interactable;
        blocksRaycasts = blocksRaycasts && group->blocksRaycasts;
    }
    // Only this node's own graphics take the whole screen; its children are still placed from its
    // ordinary placement, within the safe area.
    const UiPlacement& drawn = coversWholeScreen(at) ? wholeScreen_ : placement;
    for (Graphic* graphic : at.getComponents<Graphic>())
        if (graphic->enabled())
            elements_.push_back({graphic, drawn, alpha, interactable, blocksRaycasts});
    for (int i = 0; i < at.childCount(); ++i) {
        const Node& child = *at.child(i);
        if (child.activeSelf())
            collect(child, RectTransform::place(child, placement), alpha, interactable,
                    blocksRaycasts);
    }
}

void Canvas::drawOverlay(RenderBackend& backend, int width, int height) {
    const Vec2 screen(static_cast<float>(width), static_cast<float>(height));
    const Vec2 extent = size(screen);
    batcher_.begin();
    for (const UiElement& element : layOut(screen))
        element.graphic->draw(batcher_, element.placement, element.alpha);
    // The projection spans the canvas size, so placements in canvas units need no scaling to
    // pixels.
    backend.setView(
        {Mat4(1.0f), glm::ortho(0.0f, extent.x, 0.0f, extent.y, -1.0f, 1.0f), {}, 0.0f});
    batcher_.draw(backend);
}

void Canvas::onEnable() {
    EnabledList<Canvas>::add(this);
    Overlays::add(*this);
}

void Canvas::onDisable() {
    EnabledList<Canvas>::remove(this);
    Overlays::remove(*this);
}
