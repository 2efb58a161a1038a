#pragma once
// Texture: RGBA8 pixels kept on the CPU side; the renderer uploads them when drawn and again after
// a change (version). Row 0 is the bottom row, as GL and screen points (y upward) count them;
// PNG files are flipped on the way in and out.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/gpu_slot.h"

enum class TextureFilter { Bilinear, Point };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    Texture(int width, int height, std::string name = {});
    // Reads a PNG file; nullptr (with the reason in `error`) when it cannot be read.
    static std::shared_ptr<Texture> loadPng(const std::string& path, std::string* error = nullptr);
    // Decodes PNG bytes; nullptr (with the reason in `error`) when they are not a PNG.
    static std::shared_ptr<Texture> decodePng(const std::vector<uint8_t>& bytes, std::string name,
                                              std::string* error = nullptr);
    // The colour buffer of a render texture: its pixels live on the GPU only.
    static std::shared_ptr<Texture> renderTarget(int width, int height, std::string name);

    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color color);
    const std::vector<uint8_t>& rgba() const { return rgba_; }
    std::vector<uint8_t>& rgbaForWriting() {
        ++version_;
        return rgba_;
    }
    uint64_t version() const { return version_; }
    bool isRenderTarget() const { return renderTarget_; }
    GpuSlot& gpu() const { return gpu_; }

    // PNG of the red, green and blue channels (24-bit RGB).
    std::vector<uint8_t> encodePng() const;
    // Writes encodePng() to `path` atomically; false (with the reason in `error`) on failure.
    bool savePng(const std::string& path, std::string* error = nullptr) const;

private:
    struct RenderTargetTag {};
    Texture(int width, int height, std::string name, RenderTargetTag);

    std::string name_;
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
    uint64_t version_ = 1;
    bool renderTarget_ = false;
    mutable GpuSlot gpu_;
};
