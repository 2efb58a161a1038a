#pragma once
// Tutorial: the hints of the tutorial level, one child node each. The first shows at start; every
// finished move of a sponge steps to the next, and after the last all are hidden. A swipe the
// step does not ask for brings the current hint back to the eye.
#include "platform/core/component.h"

class Tutorial : public Component {
public:
    int currentActiveChild = 0;

    void start() override;
    void setNextActiveChild();
    // The current hint again, with a short pop so that the eye goes to it.
    void remind();

private:
    Routine pop(Ref<Node> hint);
};
