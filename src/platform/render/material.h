#pragma once
// Material: a shader by name with named floats, colours and textures, and a render queue.
// "_Color" is the main colour. Materials are shared by pointer; a renderer that changes its own
// material works on a copy (see MeshRenderer). Every change bumps version(), so the renderer sets
// a material's uniforms again only after one.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/render/color.h"
#include "platform/render/gpu_slot.h"
#include "platform/render/texture.h"

struct ShaderSource;

class Material {
public:
    explicit Material(std::string shaderName = "Lit", std::string name = {});
    Material(const Material& other);
    Material& operator=(const Material& other);

    std::string name;
    std::string shaderName;
    int renderQueue = 2000;  // 2000 opaque, 3000 transparent

    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }

    void setFloat(const std::string& property, float value);
    float getFloat(const std::string& property) const;
    bool hasFloat(const std::string& property) const { return floats_.count(property) > 0; }
    void setColor(const std::string& property, Color value);
    Color getColor(const std::string& property) const;
    bool hasColor(const std::string& property) const { return colors_.count(property) > 0; }
    void setTexture(const std::string& property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> getTexture(const std::string& property) const;

    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }

    // The running engine's shader of shaderName; looked up again only when the name or the
    // registry changes. nullptr when no shader has the name.
    const ShaderSource* shader() const;
    // The shader's place in the registry (-1: none), for sorting draws by program.
    int shaderIndex() const;
    // Unique for the process's life, unlike an address; a copy gets its own.
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    GpuSlot& gpu() const { return gpu_; }

private:
    void resolveShader() const;

    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    uint64_t id_;
    uint64_t version_ = 1;
    mutable GpuSlot gpu_;
    mutable const ShaderSource* shader_ = nullptr;
    mutable int shaderIndex_ = -1;
    mutable std::string resolvedName_;
    mutable uint64_t resolvedRevision_ = 0;
};
