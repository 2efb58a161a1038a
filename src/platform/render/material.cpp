#include "platform/render/material.h"

Material::Material(std::string shader, std::string materialName)
    : name(std::move(materialName)), shaderName(std::move(shader)) {
    colors_["_Color"] = Color::white();
}

float Material::getFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::getColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::clear() : it->second;
}

std::shared_ptr<Texture> Material::getTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}
