#pragma once
// UnseenGroups: a canvas group faded out of the player's sight neither takes nor stops a touch,
// which then reaches what the player does see. The fades set alpha only; this ties input to it.
#include <vector>

#include "platform/core/component.h"

class CanvasGroup;

class UnseenGroups : public Component {
public:
    // Below this alpha (its own times its enclosing groups') a group counts as out of sight.
    static constexpr float kSeenAlpha = 0.5f;

    std::vector<Ref<CanvasGroup>> groups;

    static bool seen(const CanvasGroup& group);

    void start() override;
    void update() override;

private:
    void apply();
};
