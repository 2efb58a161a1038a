#pragma once
// SdlWindow: a Window made with SDL2: a desktop window, or SDL's "offscreen" video driver (EGL
// with no display). Owns its GL context; SDL's video subsystem outlives it (see openSdlWindow).
// SDL's own types stay in the .cpp, so the start-up can include this header.
#include <memory>
#include <string>

#include "platform/window/window.h"

struct SDL_Window;

// Opens a window with an OpenGL 3.3 core (or, failing that, ES 3.0) context and makes the context
// current; nullptr (with the reason in `error`) when the system cannot give one. `noDisplay` is
// set when a desktop window was asked for where there is no display to show it.
std::unique_ptr<Window> openSdlWindow(const WindowOptions& options, std::string* error = nullptr,
                                      bool* noDisplay = nullptr);

class SdlWindow final : public Window {
public:
    using GlContext = void*;  // SDL_GLContext
    SdlWindow(SDL_Window* window, GlContext context, bool offscreen, bool glEs);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    int drawableWidth() const override;
    int drawableHeight() const override;
    bool offscreen() const override { return offscreen_; }
    bool glEs() const override { return glEs_; }
    void swapBuffers() override;
    void setTextInput(bool active) override;
    void poll(std::vector<InputEvent>& out) override;
    bool waitForEvent(double seconds) override;
    bool takeExposed() override;

private:
    SDL_Window* window_;
    GlContext context_;
    bool offscreen_;
    bool glEs_;
    int offscreenWidth_ = 0, offscreenHeight_ = 0;
    bool exposed_ = false;
};
