#pragma once
// PathBlockMaterialManager: the visible paint of one floor tile. A new colour spreads over the
// surface in a splat shape and then stays as the plain material of that colour; the pattern
// layer sweeps in or out along the slide. The splat and pattern parameters are per-renderer
// values, so tiles that share a variant of the materials still draw together.
#include <memory>

#include "core/move_direction.h"
#include "painting/material_variants.h"
#include "platform/core/component.h"
#include "platform/render/material.h"

class MeshRenderer;

class PathBlockMaterialManager : public Component {
public:
    static constexpr float kSpreadSpeed = 3.0f;    // the blend takes about 1/3 s
    static constexpr float kPatternSpeed = 50.0f;  // "_percentCovered" per second
    static constexpr float kPatternHidden = -5.0f;
    static constexpr float kPatternShown = 5.0f;

    std::shared_ptr<Material> solidColorMat;
    std::shared_ptr<Material> splatMaterial;
    Ref<MeshRenderer> mr;
    Ref<MeshRenderer> patternMaterialMR;
    // Shared by every tile of a level: one splat copy per target colour, one pattern material
    // per picture. Made from splatMaterial and the pattern layer's material when not given.
    std::shared_ptr<MaterialVariants> splatVariants;
    std::shared_ptr<MaterialVariants> patternVariants;

    void switchToSplatMaterial(std::shared_ptr<Material> mat);
    Routine graduallyRevealPatternImage(MOVE_DIRECTION moveDir);
    Routine graduallyHidePatternImage(MOVE_DIRECTION moveDir);
    void changeSplatSize(float size);

    // Gives `layer` the picture in "_image" (through the shared variants when the layer is the
    // pattern layer).
    void setPatternImage(MeshRenderer& layer, std::shared_ptr<Texture> image);
    // The colour the surface shows now: its per-renderer colour, else its material's.
    Color shownColor() const;
    float percentCovered() const;

private:
    Routine graduallyIncreasePattern(std::shared_ptr<Material> mat);
    Routine sweepPattern(MOVE_DIRECTION moveDir, float goal);
};
