#pragma once
// AlphaTarget: a component whose opacity an animation's alpha track drives (canvas groups, UI
// graphics, renderers).
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float animatedAlpha() const = 0;
    virtual void setAnimatedAlpha(float alpha) = 0;
};
