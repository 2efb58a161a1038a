#pragma once
// CanvasGroup: its alpha multiplies everything below it (its own node included); when it is not
// interactable, no control below it takes presses; when it does not block raycasts, presses pass
// through what it holds.
#include "platform/core/component.h"
#include "platform/render/alpha_target.h"

class CanvasGroup : public Component, public AlphaTarget {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    float animatedAlpha() const override { return alpha; }
    void setAnimatedAlpha(float value) override { alpha = value; }
};
