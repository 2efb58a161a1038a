#pragma once
// The whole platform on a test's engine, as the game starts it, with the given display and the
// settings store in memory.
#include <string>

#include "platform/render/render_service.h"
#include "platform/startup/platform.h"

// The renderer, or nullptr with the reason in `error`.
inline RenderService* startPlatform(Engine& engine, const PlatformOptions& options,
                                    std::string& error) {
    if (const auto failure = Platform::start(engine, options)) {
        error = failure->reason;
        return nullptr;
    }
    return engine.service<RenderService>();
}

inline RenderService* startPlatform(Engine& engine, RenderMode display, int width, int height,
                                    std::string& error) {
    PlatformOptions options;
    options.display = display;
    options.width = width;
    options.height = height;
    return startPlatform(engine, options, error);
}
