/*
 * Looks the registry up among the engine's services and adds it when absent.
 */
#include "platform/render/render_registry.h"

RenderRegistry& RenderRegistry::current() {
    Engine& engine = Engine::get();
    if (RenderRegistry* registry = engine.service<RenderRegistry>()) return *registry;
    return engine.addService<RenderRegistry>();
}
