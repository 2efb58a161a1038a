#include "platform/render/graphics.h"

#include <cassert>

#include "platform/core/log.h"
#include "platform/input/input_service.h"
#include "platform/render/gl/gl_backend_factory.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/render_texture.h"

namespace Graphics {

RenderService* start(Engine& engine, RenderMode mode, int width, int height, std::string* error) {
    assert(!engine.service<RenderService>() && "the engine has a renderer already");
    // The input service comes first, so each frame sees this frame's window events.
    InputService& input = engine.serviceOrAdd<InputService>();
    std::unique_ptr<RenderBackend> backend;
    if (mode == RenderMode::Null) {
        backend = std::make_unique<NullRenderBackend>(width, height);
    } else {
        std::string reason;
        backend = makeGlBackend(mode == RenderMode::Offscreen, width, height, input, reason);
        if (!backend) {
            Log::warning("render: " + reason);
            if (error) *error = reason;
            return nullptr;
        }
    }
    const PixelSize size = backend->screenSize();
    input.setScreenSize(size.width, size.height);
    return &engine.addService<RenderService>(std::move(backend));
}

RenderMode mode() {
    RenderService* service = RenderService::find();
    return service ? service->backend().mode() : RenderMode::Null;
}

std::shared_ptr<Texture> readPixels(RenderTexture& target) {
    auto texture = std::make_shared<Texture>(target.width(), target.height(), "pixels");
    if (RenderService* service = RenderService::find())
        service->backend().readPixels(&target, *texture);
    return texture;
}

std::shared_ptr<Texture> readScreen() {
    RenderService* service = RenderService::find();
    const PixelSize size = service ? service->backend().screenSize() : PixelSize{1, 1};
    auto texture = std::make_shared<Texture>(size.width, size.height, "screen");
    if (service) service->backend().readPixels(nullptr, *texture);
    return texture;
}

void setTextInput(bool active) {
    if (RenderService* service = RenderService::find()) service->backend().setTextInput(active);
}

}  // namespace Graphics
