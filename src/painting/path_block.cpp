#include "painting/path_block.h"

#include "core/components/level_data.h"
#include "core/components/pattern_manager.h"
#include "flow/global_ref.h"
#include "level/level_generator.h"
#include "platform/physics/collider.h"
#include "platform/render/animation.h"
#include "platform/render/mesh_renderer.h"
#include "player/draw_object.h"
#include "player/draw_object_controller.h"

// The surface manager (the visible splat, gray floor and pattern reveal) is built with the block
// surface effects; until then a tile changes only its logical paint.

void PathBlock::onTriggerEnter(Collider& other) {
    Node& body = other.node();
    if (body.tag != "DrawObj") return;
    auto* controller = body.getComponent<DrawObjectController>();
    auto* drawObject = body.getComponent<DrawObject>();
    if (!controller || !drawObject) return;
    startRoutine(
        colorWithDelay(Ref<Node>(body), controller->currentMoveDir, drawObject->patternCode));
    controller->lastPathBlock = this;
    const LevelGenerator* generator = GlobalRef::levelGeneratorScript.get();
    if (generator && generator->isHardLevel && upDownAnimation) upDownAnimation->play();
}

Routine PathBlock::colorWithDelay(Ref<Node> other, MOVE_DIRECTION moveDir, int patternCode) {
    (void)moveDir;  // the direction of the pattern reveal
    if (!other) co_return;
    const DrawObject* drawObject = other->getComponent<DrawObject>();
    currentColInd = drawObject->colorInd;
    currentPatternInd = drawObject->patternCode;
    showPattern(patternCode);
    while (isChangingColor) co_await Wait::nextFrame();
    isChangingColor = true;
    co_await Wait::seconds(kColorDelay);
    isChangingColor = false;
}

void PathBlock::showPattern(int patternCode) {
    const PatternManager* patterns = GlobalRef::PatternManagerScript.get();
    if (patternCode < 0 || !patternMeshRenderer || !patterns) return;
    if (patternCode >= static_cast<int>(LevelData::drawPatterns.size())) return;
    const auto sprite =
        patterns->spriteFromEnum(LevelData::drawPatterns[static_cast<size_t>(patternCode)]);
    if (sprite) patternMeshRenderer->material().setTexture("_image", sprite->texture);
}

void PathBlock::switchToGray() {
    // Puts grayMaterial on the surface once the surface manager exists.
}

void PathBlock::ColorCorrectly() {
    // Shows the goal paint through the surface manager once it exists; the logical paint stays.
}
