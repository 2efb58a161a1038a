/*
 * Constructs the GL backend, handing it the window and the cache folder, and returns it only if
 * ok() holds; otherwise its message goes into `error`.
 */
#include "platform/render/gl/gl_backend_factory.h"

#include "platform/render/gl/gl_render_backend.h"

std::unique_ptr<RenderBackend> makeGlBackend(std::unique_ptr<Window> window, std::string& error,
                                             std::optional<std::filesystem::path> cacheFolder) {
    auto backend = std::make_unique<GlRenderBackend>(std::move(window), std::move(cacheFolder));
    if (!backend->ok()) {
        error = backend->error();
        return nullptr;
    }
    return backend;
}
