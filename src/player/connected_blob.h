#pragma once
// ConnectedBlob: sponges that slide together; a direction given to one goes to every one listed.
#include <vector>

#include "platform/core/component.h"

class DrawObjectController;

class ConnectedBlob : public Component {
public:
    std::vector<Ref<DrawObjectController>> connectedBlobs;
};
