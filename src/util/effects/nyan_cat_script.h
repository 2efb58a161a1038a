#pragma once
// NyanCatScript: arranges a showcase scene two frames after it starts: places the display node,
// hides the sponges in the left band and joins those on the right into one blob of cubes.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

class Mesh;

class NyanCatScript : public Component {
public:
    Ref<Node> displayNyanCat;
    std::shared_ptr<Mesh> cubeMesh;

    void start() override;

private:
    Routine arrange();
};
