/*
 * Moves a sponge at constant speed toward its free-draw target while the following flag is up,
 * then records the cell it reached and lowers the flag.
 */
#include "player/free_draw_move_object.h"

#include "core/components/level_controller.h"
#include "platform/core/time.h"
#include "platform/math/interpolation.h"
#include "registry/global_ref.h"
#include "registry/level_run.h"

namespace {
constexpr float kSettleDistance = 0.1f;
}

void FreeDrawMoveObject::start() {
    currentTargetPos = node().position();
}

void FreeDrawMoveObject::update() {
    const LevelRun* run = GlobalRef::levelRun.get();
    if (!isFolowing || !run || !run->isInFreeDrawMode) return;
    const Vec3 position = node().position();
    // The sponge keeps its own height, so the glide and the settling distance are horizontal only.
    const Vec3 target(currentTargetPos.x, position.y, currentTargetPos.z);
    const Vec3 moved = math::moveTowards(position, target, kFollowSpeed * Time::deltaTime());
    node().setPosition(moved);
    if (glm::distance(moved, target) >= kSettleDistance) return;
    if (LevelController* grid = GlobalRef::levelControllerScript.get()) {
        auto& taken = grid->takenPositions;
        // An index outside the list records nothing, yet the glide still ends.
        if (currentIndexInTakenPositions >= 0 &&
            currentIndexInTakenPositions < static_cast<int>(taken.size()))
            taken[static_cast<size_t>(currentIndexInTakenPositions)] = grid->getIndexAtPos(moved);
    }
    isFolowing = false;
}
