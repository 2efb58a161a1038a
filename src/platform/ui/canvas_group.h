#pragma once
// CanvasGroup: its alpha multiplies everything below it (its own node included); when it is not
// interactable, no control below it takes presses; when it does not block raycasts, presses pass
// through what it holds.
#include "platform/core/component.h"

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
