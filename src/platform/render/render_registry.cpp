#include "platform/render/render_registry.h"

RenderRegistry& RenderRegistry::current() {
    return Engine::get().serviceOrAdd<RenderRegistry>();
}
