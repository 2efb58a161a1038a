#pragma once
// Graphics: what the game asks of the running engine's renderer directly. The platform start-up
// adds the renderer (platform/startup/platform.h).
#include <memory>

#include "platform/render/render_backend.h"
#include "platform/render/render_service.h"

class RenderTexture;
class Texture;

namespace Graphics {
// The running engine's render mode; Null when it has no renderer.
RenderMode mode();
// A new texture with the pixels of `target`; an empty (white) one under the null renderer.
std::shared_ptr<Texture> readPixels(RenderTexture& target);
// The screen as last drawn, at its size in pixels.
std::shared_ptr<Texture> readScreen();
// Starts or stops the platform's text input (an input field has the focus).
void setTextInput(bool active);
}  // namespace Graphics
