/*
 * Builds a run of multiplier blocks under an origin node, each one step further along and each
 * adding a fixed increment to the multiplier. `start` falls back to the component's own node as
 * origin. After that a raised `regenerate` makes `update` clear and rebuild in one go, and the
 * flag is lowered first so that one request gives one rebuild.
 */
#include "endlevel/final_moment_generator.h"

#include <cstdio>

#include "endlevel/final_moment_block.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"

void FinalMomentGenerator::start() {
    if (!origin) origin = node();
}

void FinalMomentGenerator::update() {
    if (!regenerate) return;
    regenerate = false;
    ClearAllBlocks();
    Generate();
}

void FinalMomentGenerator::ClearAllBlocks() {
    if (!origin) return;
    for (int i = 0; i < origin->childCount(); ++i)
        if (Node* child = origin->child(i); child->activeSelf()) child->destroy();
}

std::string FinalMomentGenerator::label(float multiplier) {
    char text[32];
    // %g drops trailing zeros: 2.0 reads "2X" and 1.5 reads "1.5X".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(multiplier));
    return std::string(text) + "X";
}

// After the last material the first one serves a single block before the turn goes on: the
// count is not reset on a wrap.
void FinalMomentGenerator::Generate() {
    Log::debug("generating final moment");
    float m = multiplierStart;
    if (totalNumberOfBlocks <= 0 || !origin || !finalMomentBlockPrefab) return;
    size_t materialIndex = 0;
    int count = 0;
    for (int k = 0; k < totalNumberOfBlocks; ++k) {
        const auto step = static_cast<float>(k);
        Node& made = instantiate(finalMomentBlockPrefab, *origin);
        made.setPosition(origin->position() +
                         Vec3(step * xOffset, step * yOffset, step * (zScale + zOffset)));
        made.setRotation(kIdentityRotation);
        if (auto* block = made.getComponent<FinalMomentBlock>()) {
            if (block->meshRenderer)
                if (Node* body = block->meshRenderer->node().parent())
                    body->setLocalScale({xScale, stairs ? yScale * (step + 1.0f) : yScale, zScale});
            block->init(
                m, label(m),
                materialIndex < listOfMaterials.size() ? listOfMaterials[materialIndex] : nullptr);
        }
        m += multiplierIncrementFactor;
        // With three materials and N = 2 the blocks take materials 0 0 1 1 2 2 0 1 1: at the wrap
        // the count stays at 2, so the next block already moves the index on.
        if (++count < incrementMaterialEveryN) continue;
        if (materialIndex + 1 < listOfMaterials.size()) {
            ++materialIndex;
            count = 0;
        } else {
            materialIndex = 0;
        }
    }
}
