#pragma once
// Texture: RGBA8 pixels kept on the CPU side; the renderer uploads them when drawn and again after
// a change (version).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/color.h"

class Texture {
public:
    Texture(int width, int height, std::string name = {});
    // Reads a PNG file; nullptr (with the reason in `error`) when it cannot be read.
    static std::shared_ptr<Texture> loadPng(const std::string& path, std::string* error = nullptr);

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

private:
    std::string name_;
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
    uint64_t version_ = 1;
};
