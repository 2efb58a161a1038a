/*
 * Forwards each request to the backend of the service that RenderService::find() returns and falls
 * back to a default when there is none, so callers need no check of their own.
 */
#include "platform/render/graphics.h"

#include "platform/render/render_texture.h"

namespace Graphics {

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
    // With no service the caller still gets a texture, 1 x 1, rather than null.
    const PixelSize size = service ? service->backend().screenSize() : PixelSize{1, 1};
    auto texture = std::make_shared<Texture>(size.width, size.height, "screen");
    // A null target stands for the screen.
    if (service) service->backend().readPixels(nullptr, *texture);
    return texture;
}

void setTextInput(bool active) {
    if (RenderService* service = RenderService::find()) service->backend().setTextInput(active);
}

}  // namespace Graphics
