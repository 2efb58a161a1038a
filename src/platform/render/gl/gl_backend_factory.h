#pragma once
// Makes the GL backend on an open window, so that code outside gl/ needs no GL header.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/render_backend.h"
#include "platform/window/window.h"

// Takes the window (its context current) and compiles the shaders, keeping the compiled programs
// in `cacheFolder` when one is given; nullptr with the reason when that fails.
std::unique_ptr<RenderBackend> makeGlBackend(std::unique_ptr<Window> window, std::string& error,
                                             std::optional<std::filesystem::path> cacheFolder);
