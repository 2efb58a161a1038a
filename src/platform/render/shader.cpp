/*
 * Holds each engine's list of named shaders, which starts with the built-in ones from the embedded
 * files and grows through add(). The functions in Shaders forward to the running engine's
 * registry, except isBuiltIn(), which reads the fixed table. Entries are replaced in place and
 * never removed, so pointers and indices stay good while the registry lives; the revision tells
 * their holders that the content may have changed.
 */
#include "platform/render/shader.h"

#include <atomic>
#include <memory>

#include "platform/render/embedded_shaders.h"
#include "platform/render/render_registry.h"

namespace {

// An unknown file name gives an empty source, not an error.
std::string embedded(std::string_view fileName) {
    for (const EmbeddedShaderFile& file : embeddedShaderFiles())
        if (file.name == fileName) return std::string(file.text);
    return {};
}

// Two entries may share a stem and differ only in state, as "Lit" and "Lit/Transparent" do. The
// alpha-blended ones leave depth writing off, so they do not hide what is drawn behind them later.
struct BuiltIn {
    const char* name;
    const char* stem;  // <stem>.vert.glsl and <stem>.frag.glsl
    BlendMode blend;
    bool depthTest, depthWrite;
    CullMode cull;
    bool instanced;
};

// Particles, lines and 3D text use "Unlit/Transparent": seen from both sides, back to front.
constexpr BuiltIn kBuiltIns[] = {
    {"Lit", "lit", BlendMode::Opaque, true, true, CullMode::Back, true},
    {"Lit/Transparent", "lit", BlendMode::Alpha, true, false, CullMode::Back, true},
    {"Unlit", "unlit", BlendMode::Opaque, true, true, CullMode::Back, true},
    {"Unlit/Transparent", "unlit", BlendMode::Alpha, true, false, CullMode::None, true},
    {"UI", "unlit", BlendMode::Alpha, false, false, CullMode::None, true},
    {"Hidden/Composite", "composite", BlendMode::Opaque, false, false, CullMode::None, false},
};

// Shared by all registries in the process. The first revision handed out is 1, so 0 can stand for
// none seen yet.
std::atomic<uint64_t> lastRevision{0};

uint64_t freshRevision() {
    return ++lastRevision;
}

}  // namespace

const std::string& instancedVertexPreamble() {
    static const std::string preamble = embedded("instanced.glsl");
    return preamble;
}

ShaderRegistry::ShaderRegistry() : revision_(freshRevision()) {
    for (const BuiltIn& b : kBuiltIns) {
        const std::string stem = b.stem;
        // The values are matched to ShaderSource's fields by position, so a field added or moved
        // there must be followed here; the last {} is instanceFloats.
        shaders_.push_back(
            std::make_unique<ShaderSource>(ShaderSource{b.name,
                                                        embedded(stem + ".vert.glsl"),
                                                        embedded(stem + ".frag.glsl"),
                                                        b.blend,
                                                        b.depthTest,
                                                        b.depthWrite,
                                                        b.cull,
                                                        b.instanced,
                                                        {}}));
    }
}

void ShaderRegistry::add(ShaderSource source) {
    for (auto& shader : shaders_) {
        if (shader->name != source.name) continue;
        // Equal content keeps the revision, so adding the same shader on every load does not make
        // anyone look again.
        if (*shader == source) return;
        *shader = std::move(source);
        revision_ = freshRevision();
        return;
    }
    revision_ = freshRevision();
    // The vector holds pointers, so its growth does not move the sources that find() and all()
    // have handed out.
    shaders_.push_back(std::make_unique<ShaderSource>(std::move(source)));
}

const ShaderSource* ShaderRegistry::find(std::string_view name) const {
    for (const auto& shader : shaders_)
        if (shader->name == name) return shader.get();
    return nullptr;
}

// Compares addresses, not names: a copy of a registered source gives -1.
int ShaderRegistry::indexOf(const ShaderSource& shader) const {
    for (size_t i = 0; i < shaders_.size(); ++i)
        if (shaders_[i].get() == &shader) return static_cast<int>(i);
    return -1;
}

// In index order, with the built-ins at 0 to 5. The registry keeps ownership of the sources.
std::vector<const ShaderSource*> ShaderRegistry::all() const {
    std::vector<const ShaderSource*> list;
    for (const auto& shader : shaders_) list.push_back(shader.get());
    return list;
}

namespace Shaders {

void add(ShaderSource source) {
    RenderRegistry::current().shaders.add(std::move(source));
}

const ShaderSource* find(std::string_view name) {
    return RenderRegistry::current().shaders.find(name);
}

int indexOf(const ShaderSource& shader) {
    return RenderRegistry::current().shaders.indexOf(shader);
}

std::vector<const ShaderSource*> all() {
    return RenderRegistry::current().shaders.all();
}

// Goes by name alone, so "Lit" still counts as built-in after add() has replaced its source.
bool isBuiltIn(std::string_view name) {
    for (const BuiltIn& b : kBuiltIns)
        if (name == b.name) return true;
    return false;
}

uint64_t revision() {
    return RenderRegistry::current().shaders.revision();
}

}  // namespace Shaders
