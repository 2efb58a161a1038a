#pragma once
// SdlWindow: a Window made with SDL2: a desktop window, or SDL's "offscreen" video driver (EGL
// with no display). Owns its GL context; SDL's video subsystem outlives it (see openWindow).
#include <SDL.h>

#include "platform/window/window.h"

class SdlWindow final : public Window {
public:
    SdlWindow(SDL_Window* window, SDL_GLContext context, bool offscreen, bool glEs);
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

private:
    SDL_Window* window_;
    SDL_GLContext context_;
    bool offscreen_;
    bool glEs_;
    int offscreenWidth_ = 0, offscreenHeight_ = 0;
};
