#include "platform/render/gl/gl_backend_factory.h"

#include "platform/input/input_service.h"
#include "platform/render/gl/gl_render_backend.h"

std::unique_ptr<RenderBackend> makeGlBackend(bool offscreen, int width, int height,
                                             InputService& input, std::string& error) {
    WindowOptions options;
    options.offscreen = offscreen;
    options.width = width;
    options.height = height;
    std::unique_ptr<Window> window = openWindow(options, &error);
    if (!window) return nullptr;
    // The window lives as long as the render service, which the engine adds after the input
    // service and never removes, so the input service never polls a window that is gone.
    Window& source = *window;
    auto backend = std::make_unique<GlRenderBackend>(std::move(window));
    if (!backend->ok()) {
        error = backend->error();
        return nullptr;
    }
    input.addSource(source);
    return backend;
}
