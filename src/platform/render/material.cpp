/*
 * Keeps properties in maps by name and raises version_ in each setter and on assignment. The
 * shader is resolved lazily: shader() and shaderIndex() both go through resolveShader(), which
 * caches pointer and index together. As shaderName is a public field with no setter, the cache
 * notices a change by comparing the name.
 */
#include "platform/render/material.h"

#include <atomic>

#include "platform/render/shader.h"

namespace {
uint64_t nextMaterialId() {
    // The first id is 1; the atomic increment keeps ids distinct even when threads create
    // materials at once.
    static std::atomic<uint64_t> last{0};
    return ++last;
}
}  // namespace

Material::Material(std::string shader, std::string materialName)
    : name(std::move(materialName)), shaderName(std::move(shader)), id_(nextMaterialId()) {
    colors_["_Color"] = Color::white();
}

// The copy shares the textures by pointer, but its version, GPU slot and shader lookup start
// afresh.
Material::Material(const Material& other)
    : name(other.name),
      shaderName(other.shaderName),
      renderQueue(other.renderQueue),
      floats_(other.floats_),
      colors_(other.colors_),
      textures_(other.textures_),
      id_(nextMaterialId()) {}

Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    name = other.name;
    shaderName = other.shaderName;
    renderQueue = other.renderQueue;
    floats_ = other.floats_;
    colors_ = other.colors_;
    textures_ = other.textures_;
    // id_ stays the same here, so the raised version is what tells a reader that the contents were
    // replaced.
    ++version_;
    return *this;
}

void Material::setFloat(const std::string& property, float value) {
    floats_[property] = value;
    ++version_;
}

float Material::getFloat(const std::string& property) const {
    auto it = floats_.find(property);
    // A missing property reads as 0; hasFloat() tells it from a stored 0.
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::setColor(const std::string& property, Color value) {
    colors_[property] = value;
    ++version_;
}

Color Material::getColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::clear() : it->second;
}

void Material::setTexture(const std::string& property, std::shared_ptr<Texture> texture) {
    textures_[property] = std::move(texture);
    ++version_;
}

std::shared_ptr<Texture> Material::getTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::resolveShader() const {
    const uint64_t revision = Shaders::revision();
    if (revision == resolvedRevision_ && resolvedName_ == shaderName) return;
    // A failed lookup is cached as well, as null and -1, until the name or the revision changes.
    shader_ = Shaders::find(shaderName);
    shaderIndex_ = shader_ ? Shaders::indexOf(*shader_) : -1;
    resolvedName_ = shaderName;
    resolvedRevision_ = revision;
}

const ShaderSource* Material::shader() const {
    resolveShader();
    return shader_;
}

int Material::shaderIndex() const {
    resolveShader();
    return shaderIndex_;
}
