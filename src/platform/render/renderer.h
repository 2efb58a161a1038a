#pragma once
// Renderer: the base of everything a camera draws (meshes, particles, lines, 3D text). Shared
// materials are shared with other renderers; material() gives this renderer its own copy on
// first use and keeps it.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/alpha_target.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"

class Renderer : public Component, public AlphaTarget {
public:
    // The first shared material; nullptr when there is none.
    Material* sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of the first material (made from the shared one on first use;
    // a default "Lit" material when there is none).
    Material& material();
    // Own copies of all materials.
    std::vector<Material*> materials();

    // This renderer's own values of the properties its shader takes per instance ("_Color" and
    // the shader's instance floats). The shared material stays as it is, so renderers that
    // differ only here still draw together; other properties need material().
    void setColorOverride(Color color) { overrides_.color = color; }
    void setFloatOverride(const std::string& property, float value);
    void clearOverrides() { overrides_ = {}; }
    const MaterialOverrides& overrides() const { return overrides_; }

    // The alpha of its own material's main colour.
    float animatedAlpha() const override;
    void setAnimatedAlpha(float alpha) override;

    // Adds what this renderer draws for the camera of `list`.
    virtual void collect(DrawList& list) = 0;

    void onEnable() override;
    void onDisable() override;

private:
    Material& ownCopy(size_t index);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
    MaterialOverrides overrides_;
};
