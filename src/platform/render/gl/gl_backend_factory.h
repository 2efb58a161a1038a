#pragma once
// Makes the GL backend in a new window, so that code outside gl/ needs no GL header.
#include <memory>
#include <string>

#include "platform/render/render_backend.h"

class InputService;

// Opens the window (or the off-screen context), registers it as `input`'s event source and
// compiles the shaders; nullptr with the reason when any of it fails.
std::unique_ptr<RenderBackend> makeGlBackend(bool offscreen, int width, int height,
                                             InputService& input, std::string& error);
