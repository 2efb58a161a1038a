#pragma once
// RectTransform: where a UI node sits in its parent's rectangle, in canvas units (y upward).
// The anchors are fractions of the parent's rectangle; the node's size is the anchors' span
// plus sizeDelta; anchoredPosition places the pivot relative to the anchors' pivot point.
// The node's own transform then applies around the pivot: its local position moves it, its
// scale and its rotation about z turn and scale it with its children (pops, slide-ins).
// A UI node without a RectTransform fills its parent's rectangle.
#include "platform/core/component.h"
#include "platform/render/rect.h"

// A node's rectangle in its own space and the matrix from there to canvas units.
struct UiPlacement {
    Rect rect;
    Mat4 toCanvas{1.0f};

    Vec2 toCanvasPoint(Vec2 local) const { return Vec2(toCanvas * Vec4(local, 0.0f, 1.0f)); }
    // False when the point is not over the rectangle.
    bool contains(Vec2 canvasPoint) const;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    // A shade or a fade: the node's own images cover the whole screen, the strips outside the
    // safe area included, while its children lay out in its rectangle as usual.
    bool coversWholeScreen = false;

    // Anchored to all four sides of the parent, inset by nothing.
    void stretchToParent();

    // The placement of `node` (with or without a RectTransform) inside its parent's placement.
    static UiPlacement place(const Node& node, const UiPlacement& parent);
};
