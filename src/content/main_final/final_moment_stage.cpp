#include "content/main_final/final_moment_stage.h"

#include <algorithm>

#include "endlevel/final_moment_block.h"
#include "endlevel/final_moment_generator.h"
#include "endlevel/level_screen_bounds.h"
#include "platform/core/time.h"
#include "platform/input/screen.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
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

// The row stands in front of the board's near edge, centred on it; where the screen shows
// nothing there (a phone on its side), it stands beside the board's right edge, running from
// near to far. The cage holds the board and the row, so the sweep crosses both inside it.
void FinalMomentStage::placeAround(Vec3 min, Vec3 max) {
    const Vec3 mid = (min + max) * 0.5f;
    const float height = kBlocks * kStepHeight;
    // No longer than the board's edge it runs along, which the framing keeps in sight.
    const auto rowAlong = [&](float edge) {
        const float length = std::min(kRowLength, edge);
        blockWidth_ = (length - (kBlocks - 1) * kBlockGap) / kBlocks;
        return length;
    };
    const float length = rowAlong(max.x - min.x);
    const Vec3 nearest{mid.x - length * 0.5f, 0.0f, min.z - kBlockGap - kBlockDepth};
    WorldBox row{nearest, nearest + Vec3(length, height, kBlockDepth)};
    bool inFront = true;
    if (!inSight(row)) {
        const float sideLength = std::min(kRowLength, max.z - min.z);
        const Vec3 side{max.x + kBlockGap, 0.0f, mid.z - sideLength * 0.5f};
        const WorldBox beside{side, side + Vec3(kBlockDepth, height, sideLength)};
        if (inSight(beside)) {
            row = beside;
            inFront = false;
            rowAlong(sideLength);
        }
    }
    const int along = inFront ? 0 : 2;  // x or z, the way the row and the sweep run
    const int across = 2 - along;

    if (FinalMomentGenerator* blocks = generator.get()) {
        Vec3 first = row.min;
        first[along] += blockWidth_ * 0.5f;
        first[across] += kBlockDepth * 0.5f;
        blocks->node().setPosition(first);
        blocks->totalNumberOfBlocks = kBlocks;
        blocks->yScale = kStepHeight;
        blocks->stairs = true;
        // A block steps along x by xOffset and along z by its depth and zOffset.
        blocks->xScale = inFront ? blockWidth_ : kBlockDepth;
        blocks->zScale = inFront ? kBlockDepth : blockWidth_;
        blocks->xOffset = inFront ? blockWidth_ + kBlockGap : 0.0f;
        blocks->zOffset = inFront ? -kBlockDepth : kBlockGap;
        blocks->multiplierStart = 1.0f;
        blocks->multiplierIncrementFactor = 0.5f;
        blocks->listOfMaterials.clear();
        if (const LevelRun* run = GlobalRef::levelRun.get())
            for (const LevelRun::LevelColor& color : run->levelColors)
                if (color.mat) blocks->listOfMaterials.push_back(color.mat);
    }

    // The panes stand just outside the board and the row together.
    const float t = kPaneThickness;
    const Vec3 low = glm::min(min, row.min) - Vec3(kBlockGap + t * 0.5f);
    const Vec3 high = glm::max(max, row.max) + Vec3(t * 0.5f);
    const Vec3 centre = (low + high) * 0.5f;
    const Vec3 extent = high - low + Vec3(t);
    const Vec3 sides[] = {
        {low.x, 0, centre.z}, {high.x, 0, centre.z}, {centre.x, 0, low.z}, {centre.x, 0, high.z}};
    const Vec3 sizes[] = {{t, kCageHeight, extent.z},
                          {t, kCageHeight, extent.z},
                          {extent.x, kCageHeight, t},
                          {extent.x, kCageHeight, t}};
    for (size_t k = 0; k < cageSides.size(); ++k)
        if (Node* pane = cageSides[k].get()) shapePane(*pane, sides[k], sizes[k]);

    if (Node* swept = sweep.get()) {
        Vec3 size{0.0f, kCageHeight * 2.0f, 0.0f};
        size[along] = t * 2.0f;
        size[across] = extent[across];
        if (auto* box = swept->getComponent<BoxCollider>()) box->size = size;
        sweepFrom_ = sweepTo_ = Vec3(centre.x, kCageHeight * 0.5f, centre.z);
        sweepFrom_[along] = low[along];
        sweepTo_[along] = high[along];
    }
}

bool FinalMomentStage::inSight(const WorldBox& box) {
    const Camera* camera = Camera::main();
    if (!camera) return true;
    const Rect shown = LevelScreenBounds::onScreen(*camera, box);
    return shown.min.x >= 0.0f && shown.min.y >= 0.0f &&
           shown.max.x <= static_cast<float>(Screen::width()) &&
           shown.max.y <= static_cast<float>(Screen::height());
}

void FinalMomentStage::win() {
    if (FinalMomentGenerator* row = generator.get()) row->regenerate = true;
    startRoutine(sweepAcross());
}

Routine FinalMomentStage::sweepAcross() {
    co_await Wait::nextFrame();  // the row is built in the frame after the win
    raiseLabels();
    if (DisplayFade::reduceMotion() || !sweep) co_return;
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
        if (block->textMultiplier) {
            block->textMultiplier->node().setLocalPosition({0.0f, top + 0.01f, 0.0f});
            block->textMultiplier->fontSize = kLabelSize * std::min(blockWidth_, 1.0f);
        }
        if (block->particleSystem)
            block->particleSystem->node().setLocalPosition({0.0f, top, 0.0f});
    }
}

void FinalMomentBlockContact::onTriggerEnter(Collider& other) {
    if (other.node().tag != "Cage") return;
    if (Node* block = node().parent())
        if (auto* moment = block->getComponent<FinalMomentBlock>()) moment->onPlayerCollision();
}
