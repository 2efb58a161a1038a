#pragma once
// RenderBackend: what the renderer asks of a graphics API. The GL backend draws with OpenGL (in a
// window or off-screen); the null backend draws nothing and needs no GL at all. Game code never
// sees which one runs.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/math/types.h"
#include "platform/render/color.h"

class Material;
class Mesh;
class RenderTexture;
class Texture;
struct ShaderSource;

enum class RenderMode { Null, Offscreen, Window };

struct Lighting {
    Vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    Vec3 color{0.0f};                   // colour times intensity
    Vec3 ambient{1.0f};
};

struct ViewSetup {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Lighting lighting;
    float time = 0.0f;
};

// What one instance of a draw carries: an instanced shader reads it per instance (see shader.h).
struct InstanceData {
    Mat4 model{1.0f};
    Color color = Color::white();
    Vec4 params{0.0f};  // the shader's instance floats
};

struct DrawCommand {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 model{1.0f};  // when `instances` is empty: one instance with the material's own values
    std::span<const InstanceData> instances;
};

// What a frame cost; the backend counts, the render service adds the time.
struct FrameStats {
    int drawCalls = 0;
    int instancedDraws = 0;  // draws of more than one instance
    int stateChanges = 0;    // program, texture, vertex array and render state binds
    int64_t triangles = 0;
    double cpuMs = 0.0;  // the render phase on the main thread
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual RenderMode mode() const = 0;
    // The screen in pixels: the window's drawable area, or the off-screen frame.
    virtual PixelSize screenSize() const = 0;
    // Picks up a resized window.
    virtual void beginFrame() = 0;
    // Whether the shown frame was lost since last asked (a window uncovered): drawn again.
    virtual bool takeFrameLost() { return false; }
    // Later clears and draws go to `target`; nullptr is the screen's picture, where cameras draw.
    virtual void setTarget(RenderTexture* target) = 0;
    // Later draws go to the frame that is shown: the window's own framebuffer (it has no depth
    // buffer), or off-screen a colour buffer of the backend's. The pass that composes the
    // screen's picture with the post-processing draws here, and then the overlays.
    virtual void setFrameTarget() = 0;
    // The screen's picture as a texture that a material can read; nullptr when nothing draws.
    virtual std::shared_ptr<Texture> screenPicture() = 0;
    // Copies a picture of the same size as it is: `from` (nullptr: the screen's picture) into
    // `to` (nullptr: the shown frame), which then takes later draws. Cheaper than a pass.
    virtual void copyPicture(RenderTexture* from, RenderTexture* to) = 0;
    virtual void clear(std::optional<Color> color, bool depth) = 0;
    virtual void setView(const ViewSetup& view) = 0;
    virtual void draw(const DrawCommand& command) = 0;
    // Copies the pixels of `target` (nullptr: the frame that is shown) into `out`, which has its
    // size. A visible window's frame is only defined until present() shows it.
    virtual void readPixels(RenderTexture* target, Texture& out) = 0;
    // Shows the screen (window) or finishes the frame (off-screen).
    virtual void present() = 0;
    // Compiles now; false with the compiler's message when the shader does not build.
    virtual bool prepareShader(const ShaderSource& shader, std::string* error) = 0;
    // Starts or stops text input (an on-screen keyboard on phones).
    virtual void setTextInput(bool active) = 0;

    const FrameStats& stats() const { return stats_; }
    void resetStats() { stats_ = {}; }

protected:
    void countDraw(const DrawCommand& command, int64_t trianglesPerInstance) {
        const auto instances = std::max<int64_t>(1, static_cast<int64_t>(command.instances.size()));
        ++stats_.drawCalls;
        if (instances > 1) ++stats_.instancedDraws;
        stats_.triangles += trianglesPerInstance * instances;
    }

    FrameStats stats_;
};
