#pragma once
// FrameRecorder: takes a frame's drawing as a backend would, keeps it, and sums up everything that
// decides its pixels: the targets, clears and views, and for each draw the mesh (by its version),
// the material (by its version and its textures' versions), the placement and the instances, and
// the shaders' revision. Two
// frames with one signature show the same picture, so the render service shows the second only
// when they differ; it then replays the kept calls into the real backend, once.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/render_backend.h"

class FrameRecorder final : public RenderBackend {
public:
    explicit FrameRecorder(RenderBackend& backend) : backend_(backend) {}

    // Forgets the last frame's calls; `seed` starts the signature (what else the picture
    // depends on: the screen's size, drawing done outside the frame).
    void begin(uint64_t seed);
    uint64_t signature() const { return hash_; }
    void replay();

    RenderMode mode() const override { return backend_.mode(); }
    PixelSize screenSize() const override { return backend_.screenSize(); }
    void beginFrame() override {}
    void setTarget(RenderTexture* target) override;
    void setFrameTarget() override;
    std::shared_ptr<Texture> screenPicture() override { return backend_.screenPicture(); }
    void copyPicture(RenderTexture* from, RenderTexture* to) override;
    void clear(std::optional<Color> color, bool depth) override;
    void setView(const ViewSetup& view) override;
    void draw(const DrawCommand& command) override;
    void readPixels(RenderTexture* target, Texture& out) override {
        backend_.readPixels(target, out);
    }
    void present() override {}
    bool prepareShader(const ShaderSource& shader, std::string* error) override {
        return backend_.prepareShader(shader, error);
    }
    void setTextInput(bool active) override { backend_.setTextInput(active); }

private:
    enum class Op { Target, FrameTarget, Copy, Clear, View, Draw };
    struct Call {
        Op op;
        RenderTexture* target = nullptr;
        RenderTexture* to = nullptr;
        std::optional<Color> color = std::nullopt;
        bool depth = false;
        size_t view = 0;
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        Mat4 model{1.0f};
        size_t instanceBegin = 0;
        size_t instanceCount = 0;
    };
    void mix(const void* bytes, size_t size);
    template <typename T>
    void mixValue(const T& value) {
        mix(&value, sizeof value);
    }
    bool readsTime(const Material& material);

    RenderBackend& backend_;
    std::vector<Call> calls_;
    std::vector<ViewSetup> views_;
    std::vector<InstanceData> instances_;
    uint64_t hash_ = 0;
    // Shaders by whether they read u_time, so that a frame's time counts only where it shows.
    std::unordered_map<const ShaderSource*, bool> readsTime_;
    uint64_t shaderRevision_ = 0;
};
