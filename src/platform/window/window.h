#pragma once
// Window: a surface with a current OpenGL context, on the desktop or off-screen (a real context
// with no display, for captures and render tests). It delivers its input events to the input
// service as an InputSource; closing it quits the engine through a Quit event.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input_service.h"

// A picture for the window's title bar and task switcher: RGBA, 8 bits a channel, rows from the
// top.
struct WindowIcon {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct WindowOptions {
    bool offscreen = false;
    int width = 450;  // portrait 9 : 19.5
    int height = 975;
    std::string title = "daub";
    bool resizable = true;
    std::optional<WindowIcon> icon;
};

class Window : public InputSource {
public:
    ~Window() override = default;

    // The drawable area in pixels.
    virtual int drawableWidth() const = 0;
    virtual int drawableHeight() const = 0;
    virtual bool offscreen() const = 0;
    // True when the context is OpenGL ES rather than desktop core profile.
    virtual bool glEs() const = 0;
    virtual void swapBuffers() = 0;
    // Whether the system lost the shown frame's pixels (a window uncovered) since last asked:
    // the next frame must be drawn even when nothing changed.
    virtual bool takeExposed() { return false; }
    virtual void setTextInput(bool active) = 0;
};
