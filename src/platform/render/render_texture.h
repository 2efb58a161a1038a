#pragma once
// RenderTexture: an off-screen target that cameras draw into. Its colour buffer is a texture that
// materials can show; Graphics::readPixels copies it back to the CPU.
#include <memory>
#include <string>

#include "platform/render/gpu_slot.h"
#include "platform/render/texture.h"

class RenderTexture {
public:
    RenderTexture(int width, int height, bool depthBuffer = true, std::string name = {});

    int width() const { return color_->width(); }
    int height() const { return color_->height(); }
    bool hasDepth() const { return depth_; }
    const std::shared_ptr<Texture>& texture() const { return color_; }
    GpuSlot& gpu() const { return gpu_; }

private:
    std::shared_ptr<Texture> color_;
    bool depth_;
    mutable GpuSlot gpu_;  // the framebuffer; the colour texture keeps its own slot
};
