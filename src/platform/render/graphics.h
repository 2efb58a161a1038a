#pragma once
// Graphics: starting the renderer of an engine, and what the game asks of it directly.
//   Graphics::start(engine, RenderMode::Offscreen, 1080, 2340);
// Window: a desktop window of that size (resizable); Offscreen: a real GL context with no
// display, for captures and render tests; Null: no GL at all, nothing is drawn.
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_service.h"

class RenderTexture;
class Texture;

namespace Graphics {
// Adds the render service to `engine` (and the input service before it, which then gets the
// window's events and size). nullptr, with the reason in `error` and the log, when the system
// gives no GL context; the engine is then left without a renderer.
RenderService* start(Engine& engine, RenderMode mode, int width, int height,
                     std::string* error = nullptr);
// The running engine's render mode; Null when it has no renderer.
RenderMode mode();
// A new texture with the pixels of `target`; an empty (white) one under the null renderer.
std::shared_ptr<Texture> readPixels(RenderTexture& target);
// The screen as last drawn, at its size in pixels.
std::shared_ptr<Texture> readScreen();
// Starts or stops the platform's text input (an input field has the focus).
void setTextInput(bool active);
}  // namespace Graphics
