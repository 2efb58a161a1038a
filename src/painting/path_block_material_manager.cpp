/*
 * Runs two effects that work on separate renderers. For a new colour, switchToSplatMaterial()
 * installs a splat variant with the old colour as an override, graduallyIncreasePattern() drives
 * "_Power" up, and the plain material then takes over. For a pattern, sweepPattern() turns the
 * layer and raises its covered value frame by frame. Progress is kept in the renderers' overrides,
 * which shownColor() and percentCovered() read back.
 */
#include "painting/path_block_material_manager.h"

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/math/rotation.h"
#include "platform/render/mesh_renderer.h"
#include "util/lerping_util.h"

namespace {
constexpr const char* kPercentCovered = "_percentCovered";

float sweepAngle(MOVE_DIRECTION moveDir) {
    switch (moveDir) {
        case MOVE_DIRECTION::UP:
            return 270.0f;
        case MOVE_DIRECTION::DOWN:
            return 90.0f;
        case MOVE_DIRECTION::LEFT:
            return 180.0f;
        case MOVE_DIRECTION::RIGHT:
            return 0.0f;
    }
    return 0.0f;
}

// An override wins over the shared material, as it holds the value the last sweep step wrote; with
// neither, the result is 0.
float floatOf(const MeshRenderer& renderer, const std::string& property) {
    for (const auto& [name, value] : renderer.overrides().floats)
        if (name == property) return value;
    const Material* material = renderer.sharedMaterial();
    return material ? material->getFloat(property) : 0.0f;
}
}  // namespace

Color PathBlockMaterialManager::shownColor() const {
    if (!mr) return Color::clear();
    if (mr->overrides().color) return *mr->overrides().color;
    const Material* material = mr->sharedMaterial();
    return material ? material->color() : Color::white();
}

void PathBlockMaterialManager::switchToSplatMaterial(std::shared_ptr<Material> mat) {
    if (!mr || !mat || !splatMaterial) return;
    // Must be read before the material is swapped, or the old colour is lost. Going from red to
    // blue, red becomes the colour override and blue the variant's "_TargetColor".
    const Color old = shownColor();
    if (!splatVariants) splatVariants = std::make_shared<MaterialVariants>(splatMaterial);
    const Color target = mat->color();
    mr->setSharedMaterial(splatVariants->get(
        mat->id(), [target](Material& splat) { splat.setColor("_TargetColor", target); }));
    mr->setColorOverride(old);
    mr->setFloatOverride("Rotation", Random::range(0.0f, 3.0f));
    // Sets the start of the spread at once, so the variant's own "_Power" does not show before the
    // routine's first step.
    changeSplatSize(-0.5f);
    startRoutine(graduallyIncreasePattern(std::move(mat)));
}

Routine PathBlockMaterialManager::graduallyIncreasePattern(std::shared_ptr<Material> mat) {
    co_await LerpingUtil::Lerp([this](float size) { changeSplatSize(size); }, kSpreadSpeed, -0.5f,
                               1.0f);
    // The renderer may have gone during the spread, hence the second check. The overrides have to
    // be cleared, or the old colour would still cover the new material.
    if (mr) {
        mr->clearOverrides();
        mr->setSharedMaterial(mat);
    }
    co_await Wait::nextFrame();
}

void PathBlockMaterialManager::changeSplatSize(float size) {
    if (mr) mr->setFloatOverride("_Power", size);
}

float PathBlockMaterialManager::percentCovered() const {
    return patternMaterialMR ? floatOf(*patternMaterialMR, kPercentCovered) : kPatternHidden;
}

void PathBlockMaterialManager::setPatternImage(MeshRenderer& layer,
                                               std::shared_ptr<Texture> image) {
    // Variants are copies of the pattern layer's material, so another layer, or one with no
    // material to copy, gets the picture directly.
    if (&layer != patternMaterialMR.get() || !layer.sharedMaterial()) {
        layer.material().setTexture("_image", std::move(image));
        return;
    }
    if (!patternVariants)
        patternVariants =
            std::make_shared<MaterialVariants>(std::make_shared<Material>(*layer.sharedMaterial()));
    // The key is the texture's address: tiles showing the same texture object share a variant,
    // while two equal textures loaded apart do not.
    const auto key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(image.get()));
    layer.setSharedMaterial(patternVariants->get(
        key, [&image](Material& pattern) { pattern.setTexture("_image", image); }));
}

Routine PathBlockMaterialManager::graduallyRevealPatternImage(MOVE_DIRECTION moveDir) {
    return sweepPattern(moveDir, kPatternShown);
}

Routine PathBlockMaterialManager::graduallyHidePatternImage(MOVE_DIRECTION moveDir) {
    return sweepPattern(moveDir, kPatternHidden);
}

// Counts up only: a hide from anywhere at or above its goal writes the goal at once.
Routine PathBlockMaterialManager::sweepPattern(MOVE_DIRECTION moveDir, float goal) {
    if (!patternMaterialMR) co_return;
    patternMaterialMR->node().setLocalRotation(math::fromEuler({0.0f, sweepAngle(moveDir), 0.0f}));
    // Starts from the value in place, so an interrupted sweep goes on from there. A full reveal
    // from -5 to 5 at 50 per second takes 0.2 s; from 0 it takes 0.1 s.
    float value = percentCovered();
    while (value < goal) {
        value += kPatternSpeed * Time::deltaTime();
        if (patternMaterialMR) patternMaterialMR->setFloatOverride(kPercentCovered, value);
        co_await Wait::nextFrame();
    }
    // The last step can overshoot: 4.9 plus 0.8 for a 16 ms frame gives 5.7, which is brought back
    // to 5 here.
    if (patternMaterialMR) patternMaterialMR->setFloatOverride(kPercentCovered, goal);
}
