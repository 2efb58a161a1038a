#pragma once
// SetRenderQue: draws its renderer's own material in the transparent queue 3020, after the
// ordinary transparent things.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class MeshRenderer;

class SetRenderQue : public Component {
public:
    static constexpr int kRenderQueue = 3020;

    std::vector<int> m_queues{kRenderQueue};
    Ref<MeshRenderer> renderer;

    void awake() override;
};
