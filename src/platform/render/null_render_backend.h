#pragma once
// NullRenderBackend: takes every draw and draws nothing; no window, no GL context. Logic tests
// and headless simulations run on it. It still counts the draws it was given.
#include "platform/render/mesh.h"
#include "platform/render/render_backend.h"

class NullRenderBackend final : public RenderBackend {
public:
    NullRenderBackend(int width, int height) : size_{width, height} {}

    RenderMode mode() const override { return RenderMode::Null; }
    PixelSize screenSize() const override { return size_; }
    void beginFrame() override {}
    void setTarget(RenderTexture*) override {}
    void setFrameTarget() override {}
    std::shared_ptr<Texture> screenPicture() override { return nullptr; }
    void copyPicture(RenderTexture*, RenderTexture*) override {}
    void clear(std::optional<Color>, bool) override {}
    void setView(const ViewSetup&) override {}
    void draw(const DrawCommand& command) override;
    // Leaves `out` as it is: nothing was drawn.
    void readPixels(RenderTexture*, Texture&) override {}
    void present() override {}
    bool prepareShader(const ShaderSource&, std::string*) override { return true; }
    void setTextInput(bool) override {}

private:
    PixelSize size_;
};

inline void NullRenderBackend::draw(const DrawCommand& command) {
    if (command.mesh) countDraw(command, static_cast<int64_t>(command.mesh->indices().size() / 3));
}
