/*
 * Draws a whole frame or one camera into a temporary render texture and reads the pixels back as a
 * texture. Both capture functions hand a lambda to capture(), which owns the target and finds the
 * render service; the save functions write the captured texture as PNG.
 */
#include "platform/render/screenshot.h"

#include "platform/render/graphics.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"

namespace {
template <typename Draw>
std::shared_ptr<Texture> capture(int width, int height, Draw&& draw) {
    RenderTexture target(width, height, true, "screenshot");
    // Without a render service the drawing is skipped, but the target is still read back.
    if (RenderService* service = RenderService::find()) draw(*service, target);
    // The target dies when this function returns, so the pixels have to be copied out here.
    return Graphics::readPixels(target);
}
}  // namespace

namespace Screenshot {

std::shared_ptr<Texture> captureFrame(int width, int height) {
    return capture(width, height, [](RenderService& service, RenderTexture& target) {
        service.renderFrame(&target);
    });
}

std::shared_ptr<Texture> captureCamera(Camera& camera, int width, int height) {
    return capture(width, height, [&](RenderService& service, RenderTexture& target) {
        service.renderCamera(camera, &target);
    });
}

bool saveFrame(const std::string& path, int width, int height, std::string* error) {
    return captureFrame(width, height)->savePng(path, error);
}

bool saveCamera(Camera& camera, const std::string& path, int width, int height,
                std::string* error) {
    return captureCamera(camera, width, height)->savePng(path, error);
}

}  // namespace Screenshot
