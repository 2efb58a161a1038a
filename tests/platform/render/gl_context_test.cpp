// A build for phones draws on an OpenGL ES 3.0 context: its render tests then prove that the
// shaders and GL calls keep to what ES offers.
#include <gtest/gtest.h>

#include <string>

#include "platform/window/sdl/sdl_window.h"

namespace {

TEST(GlContext, IsEs30InABuildForPhones) {
#ifndef DAUB_GLES
    GTEST_SKIP() << "a desktop build takes GL 3.3 core where the system offers it";
#else
    WindowOptions options;
    options.offscreen = true;
    options.width = 64;
    options.height = 64;
    std::string error;
    const std::unique_ptr<Window> window = openSdlWindow(options, &error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_TRUE(window->glEs());
#endif
}

}  // namespace
