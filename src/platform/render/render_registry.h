#pragma once
// RenderRegistry: the render side's state that belongs to one engine: the enabled components of
// each kind (renderers, cameras, lights, canvases, …), the shaders known by name and the shared
// default materials. The engine gets it on first use and owns it, so nothing outlives its engine
// and a later engine starts fresh.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"

class RenderRegistry : public FrameService {
public:
    // The running engine's; asserts that an engine runs.
    static RenderRegistry& current();

    // The enabled components of kind T, in the order they were enabled.
    template <typename T>
    std::vector<T*>& enabled() {
        auto& slot = lists_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<List<T>>();
        return static_cast<List<T>&>(*slot).items;
    }

    ShaderRegistry shaders;
    std::shared_ptr<Material> softDot;  // see soft_dot.h

private:
    struct ListBase {
        virtual ~ListBase() = default;
    };
    template <typename T>
    struct List final : ListBase {
        std::vector<T*> items;
    };
    std::unordered_map<std::type_index, std::unique_ptr<ListBase>> lists_;
};
