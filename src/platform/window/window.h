#pragma once
// Window: a surface with a current OpenGL context, on the desktop or off-screen (a real context
// with no display, for captures and render tests). It delivers its input events to the input
// service as an InputSource; closing it quits the engine through a Quit event.
#include <memory>
#include <string>

#include "platform/input/input_service.h"

struct WindowOptions {
    bool offscreen = false;
    int width = 450;  // portrait 9 : 19.5
    int height = 975;
    std::string title = "daub";
    bool resizable = true;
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
    virtual void setTextInput(bool active) = 0;
};
