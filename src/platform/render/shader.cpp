#include "platform/render/shader.h"

#include <memory>

#include "platform/render/embedded_shaders.h"

namespace {

std::string embedded(std::string_view fileName) {
    for (const EmbeddedShaderFile& file : embeddedShaderFiles())
        if (file.name == fileName) return std::string(file.text);
    return {};
}

struct BuiltIn {
    const char* name;
    const char* stem;  // <stem>.vert.glsl and <stem>.frag.glsl
    BlendMode blend;
    bool depthTest, depthWrite;
    CullMode cull;
};

// Particles, lines and 3D text use "Unlit/Transparent": seen from both sides, back to front.
constexpr BuiltIn kBuiltIns[] = {
    {"Lit", "lit", BlendMode::Opaque, true, true, CullMode::Back},
    {"Lit/Transparent", "lit", BlendMode::Alpha, true, false, CullMode::Back},
    {"Unlit", "unlit", BlendMode::Opaque, true, true, CullMode::Back},
    {"Unlit/Transparent", "unlit", BlendMode::Alpha, true, false, CullMode::None},
    {"UI", "unlit", BlendMode::Alpha, false, false, CullMode::None},
    {"Hidden/Vignette", "vignette", BlendMode::Premultiplied, false, false, CullMode::None},
};

struct Registry {
    std::vector<std::unique_ptr<ShaderSource>> shaders;
    uint64_t revision = 1;

    Registry() {
        for (const BuiltIn& b : kBuiltIns) {
            const std::string stem = b.stem;
            shaders.push_back(std::make_unique<ShaderSource>(
                ShaderSource{b.name, embedded(stem + ".vert.glsl"), embedded(stem + ".frag.glsl"),
                             b.blend, b.depthTest, b.depthWrite, b.cull}));
        }
    }
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

namespace Shaders {

void add(ShaderSource source) {
    Registry& r = registry();
    for (auto& shader : r.shaders) {
        if (shader->name != source.name) continue;
        if (*shader == source) return;
        *shader = std::move(source);
        ++r.revision;
        return;
    }
    ++r.revision;
    r.shaders.push_back(std::make_unique<ShaderSource>(std::move(source)));
}

const ShaderSource* find(std::string_view name) {
    for (const auto& shader : registry().shaders)
        if (shader->name == name) return shader.get();
    return nullptr;
}

std::vector<const ShaderSource*> all() {
    std::vector<const ShaderSource*> list;
    for (const auto& shader : registry().shaders) list.push_back(shader.get());
    return list;
}

bool isBuiltIn(std::string_view name) {
    for (const BuiltIn& b : kBuiltIns)
        if (name == b.name) return true;
    return false;
}

uint64_t revision() {
    return registry().revision;
}

}  // namespace Shaders
