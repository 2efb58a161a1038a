#pragma once
// Canvas: the root of a screen-space UI. Its reference resolution (1080 x 2340, portrait) is
// scaled to the screen so that all of it shows: the scale is the smaller of the two ratios and
// the other side gets the spare room. A canvas that keeps its size by the screen's density
// instead gives a unit the same physical size on every shape of screen, portrait or landscape:
// the reference's width is then kReferenceWidthDp (a phone's width in portrait), and the canvas
// is as long as the screen is in those units. Canvases draw over the cameras' picture in
// increasing sortingOrder; below a canvas, nodes draw in hierarchy order (later ones on top). Its
// children lay out inside the screen's safe area, clear of what the phone covers; a node that
// covers the whole screen (a shade, a fade) draws and takes touches over all of it.
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/frame_overlay.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_batcher.h"

class Graphic;

// One graphic as the canvas laid it out, in drawing order.
struct UiElement {
    Graphic* graphic;
    UiPlacement placement;
    float alpha;
    bool interactable;    // no canvas group above forbids it
    bool blocksRaycasts;  // no canvas group above lets presses through
};

class Canvas : public Component, public FrameOverlay {
public:
    enum class Scaling { FitReference, ByDensity };
    static constexpr float kReferenceWidthDp = 360.0f;

    Vec2 referenceResolution{1080.0f, 2340.0f};
    int sortingOrder = 0;
    Scaling scaling = Scaling::FitReference;

    // Screen pixels per canvas unit on a screen of that size.
    float scaleFactor(Vec2 screenPixels) const;
    // The canvas's extent in canvas units on a screen of that size.
    Vec2 size(Vec2 screenPixels) const;
    // The rectangle its children lay out in, in canvas units: all of it less the screen's
    // safe-area insets.
    Rect safeRect(Vec2 screenPixels) const;
    // Its graphics laid out for a screen of that size, in drawing order.
    const std::vector<UiElement>& layOut(Vec2 screenPixels);
    // A node's rectangle in screen pixels (y upward) on a screen of that size, by the bounding box
    // of its turned corners (the whole screen for one that covers it); nothing for a node outside
    // this canvas.
    std::optional<Rect> pixelRect(const Node& node, Vec2 screenPixels) const;

    int overlayOrder() const override { return sortingOrder; }
    void drawOverlay(RenderBackend& backend, int width, int height) override;

    void onEnable() override;
    void onDisable() override;

private:
    UiPlacement wholeScreen(Vec2 screenPixels) const;
    void collect(const Node& node, const UiPlacement& placement, float alpha, bool interactable,
                 bool blocksRaycasts);

    std::vector<UiElement> elements_;
    UiPlacement wholeScreen_;  // for the layout under way
    UiBatcher batcher_;
};
