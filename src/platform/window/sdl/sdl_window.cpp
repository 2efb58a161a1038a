#include "platform/window/sdl/sdl_window.h"

#include <algorithm>

#include <SDL.h>

#include <string>
#include <type_traits>
#include <utility>

#include "platform/window/sdl/sdl_events.h"

static_assert(std::is_same_v<SdlWindow::GlContext, SDL_GLContext>);

namespace {

void fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
}

// Desktop GL 3.3 core first; GL ES 3.0 where that is all the system offers, or always in a
// build for phones (DAUB_GLES).
SDL_GLContext createContext(SDL_Window* window, bool& glEs) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
#ifndef DAUB_GLES
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    glEs = false;
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) return context;
#endif
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    glEs = true;
    return SDL_GL_CreateContext(window);
}

bool fellBackToInvisibleDriver() {
    const std::string current = SDL_GetCurrentVideoDriver();
    if (current != "offscreen" && current != "dummy") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !asked || SDL_strcasecmp(asked, current.c_str()) != 0;
}

// SDL's video subsystem, with the GL driver it loads, stays up once started: opening a window
// again (every test's engine) is cheap, and the driver is not unloaded mid-process, which would
// leave its remaining allocations looking leaked to the leak sanitizer. It restarts only to
// switch between offscreen and a display.
bool startVideo(bool offscreen, std::string* error, bool* noDisplay) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* current = SDL_GetCurrentVideoDriver();
        const bool runningOffscreen = current && std::string(current) == "offscreen";
        if (runningOffscreen == offscreen) return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The driver must be chosen before the subsystem starts; the offscreen one needs no display
    // server and still gives a real GL context through EGL. It overrides the environment, so a
    // test runs the same on a desktop and in CI.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) {
        fail(error,
             offscreen ? "cannot start SDL's offscreen video driver" : "cannot open a display");
        return false;
    }
    // With no display server SDL falls back to a driver that shows nothing; a window asked for
    // would then run invisibly. Choosing such a driver through SDL_VIDEODRIVER is deliberate.
    if (!offscreen && fellBackToInvisibleDriver()) {
        if (error)
            *error = std::string("no display: SDL fell back to its ") +
                     SDL_GetCurrentVideoDriver() + " video driver";
        if (noDisplay) *noDisplay = true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // SDL unloads the GL library with its last window; this load holds it for good.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        fail(error, "cannot load the OpenGL library");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

void setIcon(SDL_Window* window, const WindowIcon& icon) {
    // SDL copies the pixels, so the surface may only borrow them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                           icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

std::unique_ptr<Window> openSdlWindow(const WindowOptions& options, std::string* error,
                                      bool* noDisplay) {
    if (!startVideo(options.offscreen, error, noDisplay)) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Only the composed frame and the UI reach the window; cameras draw depth into a framebuffer
    // of the renderer's own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable && !options.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window) {
        fail(error, "cannot create a window");
        return nullptr;
    }
    if (options.icon) setIcon(window, *options.icon);
    bool glEs = false;
    SDL_GLContext context = createContext(window, glEs);
    if (!context) {
        fail(error, "cannot create an OpenGL 3.3 or ES 3.0 context");
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    if (!options.offscreen) SDL_GL_SetSwapInterval(1);
    SDL_StopTextInput();
    return std::make_unique<SdlWindow>(window, context, options.offscreen, glEs);
}

SdlWindow::SdlWindow(SDL_Window* window, GlContext context, bool offscreen, bool glEs)
    : window_(window), context_(context), offscreen_(offscreen), glEs_(glEs) {
    SDL_GetWindowSize(window_, &offscreenWidth_, &offscreenHeight_);
}

SdlWindow::~SdlWindow() {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

int SdlWindow::drawableWidth() const {
    if (offscreen_) return offscreenWidth_;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return width;
}

int SdlWindow::drawableHeight() const {
    if (offscreen_) return offscreenHeight_;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return height;
}

void SdlWindow::swapBuffers() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::setTextInput(bool active) {
    active ? SDL_StartTextInput() : SDL_StopTextInput();
}

void SdlWindow::poll(std::vector<InputEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            exposed_ = true;
        InputEvent translated;
        if (translateSdlEvent(event, translated)) out.push_back(std::move(translated));
    }
}

bool SdlWindow::takeExposed() {
    return std::exchange(exposed_, false);
}

// Leaves the event queued for poll(). Off-screen there is nothing to wait for but the time.
bool SdlWindow::waitForEvent(double seconds) {
    if (offscreen_) return false;
    SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(seconds * 1000.0)));
    return true;
}
