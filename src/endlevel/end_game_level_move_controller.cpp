// The level-to-notebook flight. Sections: the sequence, the lift and turn, the scale, the flight
// of the tiles, helpers.
#include "endlevel/end_game_level_move_controller.h"

#include <algorithm>
#include <cstdio>

#include "audio/sound_controller.h"
#include "audio/vibrations_controller.h"
#include "endlevel/notebook_controller.h"
#include "painting/path_block.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/math/interpolation.h"
#include "platform/math/smooth_damp.h"
#include "platform/render/animation.h"
#include "platform/render/particle_system.h"
#include "registry/global_ref.h"
#include "util/display_fade.h"
#include "util/pivot_calculator.h"

namespace {
void playSound(SoundType sound) {
    if (SoundController* sounds = GlobalRef::soundController.get()) sounds->PlaySoundEffect(sound);
}

void enable(const Ref<Node>& node) {
    if (node) node->setActive(true);
}

// Works from the deepest nodes up. A child that is already inactive is skipped with everything
// below it.
void disableActiveBelow(Node& node) {
    for (int i = 0; i < node.childCount(); ++i)
        if (Node* child = node.child(i); child->activeSelf()) {
            disableActiveBelow(*child);
            child->setActive(false);
        }
}

std::string scaleText(Vec3 scale) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", scale.x, scale.y, scale.z);
    return text;
}

// One unit in front of the notebook tile: where a landed tile rests on the page.
Vec3 goalOf(const Node& notebookTile) {
    return notebookTile.position() + notebookTile.forward();
}
}  // namespace

void EndGameLevelMoveController::awake() {
    GlobalRef::endGameLevelMoveControllerScript = this;
}

// --- the sequence ---------------------------------------------------------------------------

Routine EndGameLevelMoveController::MoveLevelToPaper(bool playPopOutSound) {
    // Comes first because the lift, turn and scale move only endGameLevelParent; the tiles follow
    // as its children.
    parentLevelToPivotTransform();
    std::vector<Ref<PathBlock>> pathBlocks;
    for (PathBlock* block : scene().findComponents<PathBlock>()) pathBlocks.emplace_back(block);
    // FinishNow is heeded only between here and the reset below.
    flying_ = true;
    // A level with nothing painted has nothing to lift or fly.
    if (!pathBlocks.empty()) {
        if (DisplayFade::reduceMotion()) {
            co_await placeOnPaper(std::move(pathBlocks));
        } else {
            // Started without waiting, so the turn runs beside the lift. Only the lift is awaited:
            // with a rotateLength of 2 and a moveUpLength of 1, the turn's second half overlaps
            // the scaling.
            startRoutine(RotateByCurve());
            co_await MoveUpByCurve(playPopOutSound);
            enable(finalMomentCam);
            // FinishNow makes the running stage leave its loop and these tests skip the later
            // ones. snapToPaper then sets final positions outright, so it does not matter which
            // stage was cut short.
            if (!finishNow_) co_await scaleDownAndMoveForward();
            if (!finishNow_) co_await moveToPaperRandomized(pathBlocks);
            if (finishNow_) {
                // The flight normally enables this camera partway, and it may have been skipped.
                enable(endGameCam);
                snapToPaper(pathBlocks);
            }
        }
    }
    flying_ = false;
    playSound(SoundType::Success);
    // Tiles with a place in the notebook have left this parent by now, so only what could not land
    // is hidden.
    hideLevelParent();
    co_await Wait::nextFrame();
}

void EndGameLevelMoveController::FinishNow() {
    if (flying_) finishNow_ = true;
}

void EndGameLevelMoveController::parentLevelToPivotTransform() {
    if (!endGameLevelParent) return;
    std::vector<Node*> nodes;
    for (PathBlock* block : scene().findComponents<PathBlock>()) nodes.push_back(&block->node());
    const Vec2 pivot = PivotCalculator::GetPivot(nodes);
    // The parent moves before the tiles are attached; the other way round it would drag them
    // along. The pivot's y is the world's z: (3, 5) puts the parent at (3, 0, 5).
    endGameLevelParent->setPosition({pivot.x, 0.0f, pivot.y});
    for (Node* block : nodes) block->setParent(endGameLevelParent.get(), true);
}

void EndGameLevelMoveController::hideLevelParent() {
    if (!endGameLevelParent) return;
    // The nodes are switched off themselves too, so enabling the parent again would not bring them
    // back.
    disableActiveBelow(*endGameLevelParent);
    endGameLevelParent->setActive(false);
}

// --- the lift and turn ----------------------------------------------------------------------

Routine EndGameLevelMoveController::MoveUpByCurve(bool playPopupSound) {
    if (playPopupSound) playSound(SoundType::FinishedLevelSlideFromFloor);
    // A length of zero or less leaves here, before it could become a divisor. The slide sound has
    // already started by then.
    if (!endGameLevelParent || moveUpLength <= 0.0f) co_return;
    Node& level = *endGameLevelParent;
    const Vec3 start = level.position();
    const Vec3 end = start + Vec3(0.0f, kLiftHeight, 0.0f);
    // The position is set before t advances, so a length of 1 with frames of 0.25 evaluates the
    // curve at 0, 0.25, 0.5 and 0.75.
    for (float t = 0.0f; t < moveUpLength && !finishNow_;) {
        // Clamped, so a curve that overshoots cannot carry the level past either end.
        const float f = math::clamp01(MoveUpCurve.evaluate(t / moveUpLength));
        level.setPosition(start + (end - start) * f);
        t += Time::deltaTime();
        // Fires on the first frame past the halfway point: with a length of 1 and frames of 0.2,
        // that is the third, at 0.6. playedPloop keeps later frames from repeating it.
        if (playPopupSound && !playedPloop && t / moveUpLength > 0.5f) {
            if (SoundController* sounds = GlobalRef::soundController.get()) {
                sounds->StopPlaying(0);
                sounds->PlaySoundEffect(SoundType::LevelSolvedChime);
            }
            playedPloop = true;
        }
        co_await Wait::nextFrame();
    }
    co_await Wait::nextFrame();
}

// Each frame turns on from where the last one left the level.
Routine EndGameLevelMoveController::RotateByCurve() {
    if (!endGameLevelParent || !endGameLevelTargetT || rotateLength <= 0.0f) co_return;
    for (float t = 0.0f; t < rotateLength && !finishNow_;) {
        Node& level = *endGameLevelParent;
        const float f = math::clamp01(RotationCurve.evaluate(t / rotateLength));
        // f is a share of the turn that remains, not of the whole: two frames at 0.5 cover about
        // three quarters of it, and a frame at 1 reaches the target.
        level.setRotation(math::lerp(level.rotation(), endGameLevelTargetT->rotation(), f));
        t += Time::deltaTime();
        co_await Wait::nextFrame();
    }
    co_await Wait::nextFrame();
}

// --- the scale ------------------------------------------------------------------------------

Routine EndGameLevelMoveController::scaleDownAndMoveForward() {
    const NotebookController* notebook = GlobalRef::notebookControllerScript.get();
    if (!endGameLevelParent || !notebook || !notebook->templateCurrLevelParentT) co_return;
    Node& level = *endGameLevelParent;
    // Only the x scales are read, as scales here are taken to be uniform. A notebook at 0.5 and a
    // template at 0.8 give 0.8.
    const float target =
        2.0f * notebook->node().localScale().x * notebook->templateCurrLevelParentT->localScale().x;
    // -1 means the level has to grow to reach the target.
    const int dir = target > level.localScale().x ? -1 : 1;
    // Declared outside the loop because smoothDamp carries its speed from one frame to the next in
    // it.
    float velocity = 0.0f;
    for (float t = 0.0f; t < kScaleTime && !finishNow_;) {
        const float s =
            math::smoothDamp(level.localScale().x, target, velocity, kScaleTime, Time::deltaTime());
        if ((dir == -1 && s > target - 0.1f) || (dir == 1 && s < target - 0.1f)) {
            Log::debug(scaleText(level.localScale()));
            co_return;
        }
        level.setLocalScale(Vec3(s));
        t += Time::deltaTime();
        co_await Wait::nextFrame();
    }
}

// --- the flight of the tiles ----------------------------------------------------------------

std::vector<EndGameLevelMoveController::Flight> EndGameLevelMoveController::prepareFlights(
    const std::vector<Ref<PathBlock>>& pathBlocks) const {
    // Counts every block given, including those without a landing place.
    const bool few = pathBlocks.size() < static_cast<size_t>(kManyTiles);
    std::vector<Flight> flights;
    for (const Ref<PathBlock>& block : pathBlocks) {
        if (!block || !block->targetNotebookTileTransform) continue;  // nowhere to land
        // From here the tile belongs to the notebook, so it no longer follows the level's parent
        // and stays visible when that is hidden.
        block->node().setParent(block->targetNotebookTileTransform.get(), true);
        Flight flight;
        flight.block = block;
        flight.speed = static_cast<float>(Random::range(14, 20));
        // Many tiles are spread over a longer time, 0 to 0.7 instead of 0.1 to 0.4, and some may
        // leave almost at once.
        flight.delay = few ? Random::range(0.1f, 0.4f) : Random::range(0.0f, 0.7f);
        flights.push_back(flight);
    }
    return flights;
}

bool EndGameLevelMoveController::fly(Flight& flight, float dt) {
    PathBlock& block = *flight.block;
    Node& tile = block.node();
    // Worked out anew each frame, so a tile keeps its aim if the notebook moves.
    const Vec3 goal = goalOf(*block.targetNotebookTileTransform);
    // Measured before this frame's step, so a tile that reaches its goal now counts as arrived on
    // the next frame. It goes on counting every frame after that, and isNoteBookFlashDone keeps
    // land to a single call.
    const bool arrived = glm::distance(tile.position(), goal) <= kLandingReach;
    if (arrived && !block.isNoteBookFlashDone) land(block);
    flight.clock += dt;
    if (flight.clock >= flight.delay) {
        tile.setPosition(math::moveTowards(tile.position(), goal, flight.speed * dt));
        // The scale shrinks at a steady rate and stops at 1; a tile below 1 is raised to 1 at
        // once.
        tile.setLocalScale(Vec3(std::max(tile.localScale().x - kShrinkRate * dt, 1.0f)));
    }
    return arrived;
}

Routine EndGameLevelMoveController::moveToPaperRandomized(std::vector<Ref<PathBlock>> pathBlocks) {
    std::vector<Flight> flights = prepareFlights(pathBlocks);
    // The cap keeps a tile that never arrives from holding up the sequence.
    for (float t = 0.0f; t < kFlightCap && !finishNow_;) {
        const float dt = Time::deltaTime();
        // Starts true, so with no flights at all the routine ends in its first frame.
        bool allArrived = true;
        int arrived = 0;
        for (Flight& flight : flights) {
            // A tile or target that has gone neither arrives nor delays the end, though it still
            // counts in flights.size() below.
            if (!flight.block || !flight.block->targetNotebookTileTransform) continue;
            if (fly(flight, dt))
                ++arrived;
            else
                allArrived = false;
        }
        // More than a quarter must have arrived: of 8 flights, 2 are not enough and 3 are.
        if (static_cast<float>(arrived) > 0.25f * static_cast<float>(flights.size()))
            enable(endGameCam);
        if (allArrived) co_return;
        t += dt;
        co_await Wait::nextFrame();
    }
}

void EndGameLevelMoveController::land(PathBlock& block) {
    block.isNoteBookFlashDone = true;
    if (block.notebookTileFlashAnimation) block.notebookTileFlashAnimation->play();
    if (block.noteBookParticle) block.noteBookParticle->play();
    if (VibrationsController* vibrations = GlobalRef::vibrationsController.get())
        vibrations->VibrateLight();
    playSound(SoundType::RetroCoin);
}

void EndGameLevelMoveController::snapToPaper(const std::vector<Ref<PathBlock>>& pathBlocks) {
    // prepareFlights is used for its filtering and its change of parent; the speeds and delays it
    // draws are ignored here.
    for (Flight& flight : prepareFlights(pathBlocks)) {
        Node& tile = flight.block->node();
        tile.setPosition(goalOf(*flight.block->targetNotebookTileTransform));
        tile.setLocalScale(Vec3(1.0f));
        // Marked as done without calling land, so the whole set gets one vibration and one coin
        // sound instead of one per tile.
        flight.block->isNoteBookFlashDone = true;
    }
    if (VibrationsController* vibrations = GlobalRef::vibrationsController.get())
        vibrations->VibrateLight();
    playSound(SoundType::RetroCoin);
}

Routine EndGameLevelMoveController::placeOnPaper(std::vector<Ref<PathBlock>> pathBlocks) {
    snapToPaper(pathBlocks);
    // The tiles are already in place, so the finished page stands for this long before
    // MoveLevelToPaper plays the success sound.
    co_await Wait::seconds(kReducedMotionHold);
}
