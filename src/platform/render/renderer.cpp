/*
 * Keeps a renderer's material slots in two parallel vectors: the pointers, and flags telling which
 * slots already hold a private copy. The shared setters fill slots and clear their flags. Code
 * that wants to change a material goes through ownCopy(), which clones a slot on first request and
 * sets its flag. Enabling and disabling add and remove the renderer in a list of enabled ones.
 */
#include "platform/render/renderer.h"

#include "platform/render/enabled_list.h"

Material* Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front().get();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
        return;
    }
    // Replaces slot 0 alone; later slots keep their materials and flags.
    materials_.front() = std::move(material);
    owned_.front() = false;
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

// The index must be below materials_.size(); nothing checks it here. A null slot becomes a default
// Material.
Material& Renderer::ownCopy(size_t index) {
    if (!owned_[index]) {
        materials_[index] = materials_[index] ? std::make_shared<Material>(*materials_[index])
                                              : std::make_shared<Material>();
        owned_[index] = true;
    }
    return *materials_[index];
}

Material& Renderer::material() {
    // A null slot is enough: ownCopy(0) needs index 0 to exist and turns the null into a default
    // material.
    if (materials_.empty()) setSharedMaterial(nullptr);
    return ownCopy(0);
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> copies;
    for (size_t i = 0; i < materials_.size(); ++i) copies.push_back(&ownCopy(i));
    return copies;
}

void Renderer::setFloatOverride(const std::string& property, float value) {
    for (auto& [name, held] : overrides_.floats)
        if (name == property) {
            held = value;
            return;
        }
    overrides_.floats.emplace_back(property, value);
}

float Renderer::animatedAlpha() const {
    const Material* shown = sharedMaterial();
    return shown ? shown->color().a : 1.0f;
}

// Writes to the private copy, so fading this renderer leaves others that share the material as
// they were.
void Renderer::setAnimatedAlpha(float alpha) {
    Material& own = material();
    own.setColor(own.color().withAlpha(alpha));
}

void Renderer::onEnable() {
    EnabledList<Renderer>::add(this);
}

void Renderer::onDisable() {
    EnabledList<Renderer>::remove(this);
}
