// The desktop window: opens on a display (this one, or an Xvfb started for the test), shows the
// frame and the icon it was given, reports its size to Screen, and closing it quits the engine.
// Skipped where there is neither a display nor Xvfb. One window a process: SDL's video stays up,
// tied to the display it first met.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/texture.h"
#include "platform/started_platform.h"

extern char** environ;

// SDL's X11 video keeps a D-Bus connection whose buffers libdbus frees only in dbus_shutdown();
// the video subsystem stays up until the process ends, so the leak sanitizer sees them as lost.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

// An X server of our own for the length of the test; Xvfb names its display on a pipe once ready.
class VirtualDisplay {
public:
    VirtualDisplay() {
        if (const char* display = std::getenv("DISPLAY"); display && *display) {
            ready_ = true;
            return;
        }
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        const std::string fd = std::to_string(pipeFds[1]);
        const char* argv[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen", "0",
                              "640x480x24", "-nolisten",  "tcp",      nullptr};
        const int spawned =
            posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char* const*>(argv), environ);
        close(pipeFds[1]);
        if (spawned != 0) {
            close(pipeFds[0]);
            pid_ = -1;
            return;
        }
        char number[16] = {};
        const ssize_t n = read(pipeFds[0], number, sizeof number - 1);
        close(pipeFds[0]);
        if (n <= 0) return;
        setenv("DISPLAY", (":" + std::string(number, static_cast<size_t>(n - 1))).c_str(), 1);
        ownDisplay_ = true;
        ready_ = true;
    }
    ~VirtualDisplay() {
        if (ownDisplay_) unsetenv("DISPLAY");
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    bool ownDisplay_ = false;
    bool ready_ = false;
};

// What xprop shows of the window titled "daub" (the platform's title): empty without xprop.
std::string windowProperty(const std::string& property) {
    if (std::system("command -v xprop >/dev/null 2>&1") != 0) return {};
    const std::string command = "xprop -name daub " + property + " 2>&1";
    std::string shown;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) shown += line;
    pclose(pipe);
    return shown;
}

TEST(DesktopWindow, ShowsTheFrameAndItsIconReportsItsSizeAndQuitsOnClose) {
    // Where the X server of our own cannot be reached (test runs at once on one machine race
    // for the display numbers), the window refuses SDL's invisible fallback: try a fresh one.
    std::unique_ptr<VirtualDisplay> display;
    Engine engine;
    std::string error;
    RenderService* renderer = nullptr;
    for (int attempt = 0; attempt < 3 && !renderer; ++attempt) {
        display.reset();
        display = std::make_unique<VirtualDisplay>();
        if (!display->ready()) GTEST_SKIP() << "no display and no Xvfb";
        PlatformOptions options;
        options.display = RenderMode::Window;
        options.width = 90;
        options.height = 195;
        options.windowIcon =
            std::filesystem::path(DAUB_SOURCE_ASSETS).parent_path() / "dist/linux/io.daub.Daub.png";
        renderer = startPlatform(engine, options, error);
    }
    if (!renderer && error.find("no display") != std::string::npos)
        GTEST_SKIP() << "the display could not be reached: " << error;
    ASSERT_NE(renderer, nullptr) << error;
    EXPECT_EQ(Graphics::mode(), RenderMode::Window);
    EXPECT_EQ(Screen::width(), 90);
    EXPECT_EQ(Screen::height(), 195);

    auto& camera = engine.activeScene().createNode("Camera").addComponent<Camera>();
    camera.clearColor = Color(0, 1, 0);
    engine.step();
    const auto pixels = Graphics::readScreen();
    EXPECT_EQ(pixels->width(), 90);
    EXPECT_EQ(pixels->pixel(45, 90), Color(0, 1, 0));
    if (std::string(SDL_GetCurrentVideoDriver()) == "x11") {
        const std::string icon = windowProperty("_NET_WM_ICON");
        if (!icon.empty()) {
            EXPECT_NE(icon.find("Icon (48 x 48)"), std::string::npos) << icon.substr(0, 200);
        }
    }

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine.step();
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
