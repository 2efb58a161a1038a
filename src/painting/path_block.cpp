/*
 * Turns a sponge's entry into a tile's codes and look. onTriggerEnter starts colorWithDelay, which
 * sets the current codes and the pattern's picture before its first wait and hands the paint to
 * the material manager after the delay. isChangingColor makes overlapping entries take turns.
 * ColorCorrectly shows the goal look through the same manager, without the delay and without
 * touching the current codes.
 */
#include "painting/path_block.h"

#include "core/components/level_data.h"
#include "core/components/pattern_manager.h"
#include "painting/path_block_material_manager.h"
#include "platform/physics/collider.h"
#include "platform/render/animation.h"
#include "platform/render/mesh_renderer.h"
#include "player/draw_object.h"
#include "player/draw_object_controller.h"
#include "registry/global_ref.h"
#include "registry/level_run.h"

void PathBlock::onTriggerEnter(Collider& other) {
    Node& body = other.node();
    if (body.tag != "DrawObj") return;
    auto* controller = body.getComponent<DrawObjectController>();
    auto* drawObject = body.getComponent<DrawObject>();
    if (!controller || !drawObject) return;
    startRoutine(
        colorWithDelay(Ref<Node>(body), controller->currentMoveDir, drawObject->patternCode));
    controller->lastPathBlock = this;
    if (bouncesOnEnter_ && upDownAnimation) upDownAnimation->play();
}

Routine PathBlock::colorWithDelay(Ref<Node> other, MOVE_DIRECTION moveDir, int patternCode) {
    if (!other) co_return;
    const DrawObject* drawObject = other->getComponent<DrawObject>();
    currentColInd = drawObject->colorInd;
    currentPatternInd = drawObject->patternCode;
    // The paint is held from before the waits, so a later change of the sponge's drawColor does
    // not alter what this entry paints.
    const std::shared_ptr<Material> paint = drawObject->drawColor;
    showPattern(patternCode);
    while (isChangingColor) co_await Wait::nextFrame();
    // An entry that waited for an earlier one still serves its own 0.1 s from here, while
    // isCorrect already judges by the newer codes.
    isChangingColor = true;
    co_await Wait::seconds(kColorDelay);
    if (PathBlockMaterialManager* surface = materialManager.get()) {
        startRoutine(patternCode < 0 ? surface->graduallyHidePatternImage(moveDir)
                                     : surface->graduallyRevealPatternImage(moveDir));
        surface->switchToSplatMaterial(paint);
    }
    isChangingColor = false;
}

void PathBlock::showPattern(int patternCode) {
    const PatternManager* patterns = GlobalRef::PatternManagerScript.get();
    if (patternCode < 0 || !patternMeshRenderer || !patterns) return;
    // A code past the end of the level's list leaves the old picture in place, as does a missing
    // sprite.
    if (patternCode >= static_cast<int>(LevelData::drawPatterns.size())) return;
    const auto sprite =
        patterns->spriteFromEnum(LevelData::drawPatterns[static_cast<size_t>(patternCode)]);
    if (!sprite) return;
    if (materialManager)
        materialManager->setPatternImage(*patternMeshRenderer, sprite->texture);
    else
        patternMeshRenderer->material().setTexture("_image", sprite->texture);
}

// White paint shows on the gray floor.
void PathBlock::switchToGray() {
    // The renderer is reached through the material manager, so a tile without one keeps its look.
    PathBlockMaterialManager* surface = materialManager.get();
    if (surface && surface->mr && grayMaterial) surface->mr->setSharedMaterial(grayMaterial);
}

void PathBlock::ColorCorrectly() {
    PathBlockMaterialManager* surface = materialManager.get();
    if (!surface) return;
    if (const LevelRun* run = GlobalRef::levelRun.get())
        for (const auto& color : run->levelColors)
            if (color.code == goalColorInd) surface->switchToSplatMaterial(color.mat);
    // A negative goal means no pattern, so the layer is swept out; with no slide to follow, the
    // direction is fixed to UP.
    if (goalPatternInd < 0) {
        startRoutine(surface->graduallyHidePatternImage(MOVE_DIRECTION::UP));
        return;
    }
    showPattern(goalPatternInd);
    startRoutine(surface->graduallyRevealPatternImage(MOVE_DIRECTION::UP));
}
