#include "content/main_final/final_moment_stage.h"

#include <algorithm>

#include "endlevel/final_moment_block.h"
#include "endlevel/final_moment_generator.h"
#include "endlevel/level_screen_bounds.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "registry/global_ref.h"
#include "registry/level_run.h"
#include "util/display_fade.h"

namespace {
// A pane of the cage, from the floor up, centred on `center` in x and z.
void shapePane(Node& pane, Vec3 center, Vec3 size) {
    pane.setPosition({center.x, size.y * 0.5f, center.z});
    if (auto* renderer = pane.getComponent<MeshRenderer>()) renderer->mesh = MeshBuilder::box(size);
    if (auto* box = pane.getComponent<BoxCollider>()) box->size = size;
}
}  // namespace

void FinalMomentStage::start() {
    if (const std::optional<WorldBox> board = LevelScreenBounds::board())
        placeAround(board->min, board->max);
    if (GlobalRef::onLevelComplete)
        GlobalRef::onLevelComplete->addListener(*this, [this] { win(); });
}

// The row stands in front of the board's near edge, centred on it; the cage's near pane runs
// in front of the row, so that the sweep crosses the row inside the cage.
void FinalMomentStage::placeAround(Vec3 min, Vec3 max) {
    const float t = kPaneThickness;
    const float rowZ = min.z - kBlockDepth * 0.5f - kBlockGap;
    const float nearZ = rowZ - kBlockDepth * 0.5f - kBlockGap - t * 0.5f;
    const float farZ = max.z + t * 0.5f;
    const float rowWidth = kBlocks * kBlockWidth + (kBlocks - 1) * kBlockGap;
    const float midX = (min.x + max.x) * 0.5f;
    const float left = std::min(min.x, midX - rowWidth * 0.5f) - t * 0.5f;
    const float right = std::max(max.x, midX + rowWidth * 0.5f) + t * 0.5f;
    const float depth = farZ - nearZ + t;
    const float width = right - left + t;
    const Vec3 sides[] = {{left, 0, (nearZ + farZ) * 0.5f},
                          {right, 0, (nearZ + farZ) * 0.5f},
                          {(left + right) * 0.5f, 0, nearZ},
                          {(left + right) * 0.5f, 0, farZ}};
    const Vec3 sizes[] = {{t, kCageHeight, depth},
                          {t, kCageHeight, depth},
                          {width, kCageHeight, t},
                          {width, kCageHeight, t}};
    for (size_t k = 0; k < cageSides.size(); ++k)
        if (Node* pane = cageSides[k].get()) shapePane(*pane, sides[k], sizes[k]);

    if (FinalMomentGenerator* row = generator.get()) {
        row->node().setPosition({midX - rowWidth * 0.5f + kBlockWidth * 0.5f, 0.0f, rowZ});
        row->totalNumberOfBlocks = kBlocks;
        row->xOffset = kBlockWidth + kBlockGap;
        row->zOffset = -kBlockDepth;  // each block steps along x only
        row->xScale = kBlockWidth;
        row->yScale = kStepHeight;
        row->zScale = kBlockDepth;
        row->stairs = true;
        row->multiplierStart = 1.0f;
        row->multiplierIncrementFactor = 0.5f;
        row->listOfMaterials.clear();
        if (const LevelRun* run = GlobalRef::levelRun.get())
            for (const LevelRun::LevelColor& color : run->levelColors)
                if (color.mat) row->listOfMaterials.push_back(color.mat);
    }
    if (Node* swept = sweep.get()) {
        if (auto* box = swept->getComponent<BoxCollider>())
            box->size = {t * 2.0f, kCageHeight * 2.0f, depth + t};
        sweepFrom_ = {left, kCageHeight * 0.5f, (nearZ + farZ) * 0.5f};
        sweepTo_ = {right, kCageHeight * 0.5f, (nearZ + farZ) * 0.5f};
    }
}

void FinalMomentStage::win() {
    if (FinalMomentGenerator* row = generator.get()) row->regenerate = true;
    startRoutine(sweepAcross());
}

Routine FinalMomentStage::sweepAcross() {
    co_await Wait::nextFrame();  // the row is built in the frame after the win
    raiseLabels();
    if (DisplayFade::reduceMotion() || !sweep) co_return;
    co_await Wait::seconds(kSweepDelay);
    Node& swept = *sweep;
    swept.setPosition(sweepFrom_);
    swept.setActive(true);
    for (float t = 0.0f; t < kSweepSeconds; t += Time::deltaTime()) {
        swept.setPosition(sweepFrom_ + (sweepTo_ - sweepFrom_) * (t / kSweepSeconds));
        co_await Wait::nextFrame();
    }
    swept.setPosition(sweepTo_);
    co_await Wait::fixedStep();  // the last step reaches the far pane
    co_await Wait::fixedStep();
    swept.setActive(false);
}

// A label and its burst sit on the top of their block, whatever its step of the stair.
void FinalMomentStage::raiseLabels() {
    if (!generator || !generator->origin) return;
    for (FinalMomentBlock* block : generator->origin->getComponentsInChildren<FinalMomentBlock>()) {
        const Node* body = block->meshRenderer ? block->meshRenderer->node().parent() : nullptr;
        const float top = body ? body->localScale().y : 0.0f;
        if (block->textMultiplier)
            block->textMultiplier->node().setLocalPosition({0.0f, top + 0.01f, 0.0f});
        if (block->particleSystem)
            block->particleSystem->node().setLocalPosition({0.0f, top, 0.0f});
    }
}

void FinalMomentBlockContact::onTriggerEnter(Collider& other) {
    if (other.node().tag != "Cage") return;
    if (Node* block = node().parent())
        if (auto* moment = block->getComponent<FinalMomentBlock>()) moment->onPlayerCollision();
}
