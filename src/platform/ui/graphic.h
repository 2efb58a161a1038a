#pragma once
// Graphic: a UI element that draws quads into its node's rectangle (Image, Text).
#include <memory>

#include "platform/core/component.h"
#include "platform/render/alpha_target.h"
#include "platform/render/color.h"
#include "platform/ui/rect_transform.h"

class Texture;
class UiBatcher;

class Graphic : public Component, public AlphaTarget {
public:
    Color color = Color::white();
    bool raycastTarget = true;  // presses over it hit it (and what holds it)

    // Adds its quads; `alpha` is the product of the canvas groups above it.
    virtual void draw(UiBatcher& batcher, const UiPlacement& placement, float alpha) = 0;

    // The colour a control multiplies in while pressed or disabled.
    void setTint(Color tint) { tint_ = tint; }
    Color drawnColor(float alpha) const;

    float animatedAlpha() const override { return color.a; }
    void setAnimatedAlpha(float alpha) override { color.a = alpha; }

private:
    Color tint_ = Color::white();
};
