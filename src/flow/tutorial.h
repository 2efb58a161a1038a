#pragma once
// Tutorial: the hints of the tutorial level, one child node each. The first shows at start; every
// finished move of a sponge steps to the next, and after the last all are hidden.
#include "platform/core/component.h"

class Tutorial : public Component {
public:
    int currentActiveChild = 0;

    void start() override;
    void setNextActiveChild();
};
