/*
 * Plays one splash per sponge entry. onTriggerEnter picks the small or big renderer, tints it with
 * the sponge's paint and starts ScaleUp and ScaleDown together. Both routines draw through
 * setDecal on the renderer held in _selectedMR, so a new entry stops the old pair before starting
 * its own. Entries are ignored until active is set, which the first-swipe event does once before
 * its listener is removed.
 */
#include "painting/path_block_splatter.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "player/draw_object.h"
#include "player/draw_object_controller.h"
#include "registry/global_ref.h"

namespace {
// The list must not be empty: onTriggerEnter checks both lists before it calls this.
const std::shared_ptr<Material>& pick(const std::vector<std::shared_ptr<Material>>& materials) {
    return materials[static_cast<size_t>(Random::range(0, static_cast<int>(materials.size())))];
}
}  // namespace

// The two must oppose: a sponge moving UP meets a decal facing Down head-on, while None opposes
// nothing and so gets the small splash.
bool PathBlockSplatter::isHeadOn(MOVE_DIRECTION moveDir, Direction facing) {
    switch (moveDir) {
        case MOVE_DIRECTION::UP:
            return facing == Direction::Down;
        case MOVE_DIRECTION::DOWN:
            return facing == Direction::Up;
        case MOVE_DIRECTION::LEFT:
            return facing == Direction::Right;
        case MOVE_DIRECTION::RIGHT:
            return facing == Direction::Left;
    }
    return false;
}

void PathBlockSplatter::start() {
    if (GlobalRef::onFirstSwipe)
        firstSwipeListener_ =
            GlobalRef::onFirstSwipe->addListener(*this, [this] { onSwipeEnableSplatters(); });
}

void PathBlockSplatter::onSwipeEnableSplatters() {
    if (active) return;
    active = true;
    if (GlobalRef::onFirstSwipe) GlobalRef::onFirstSwipe->removeListener(firstSwipeListener_);
    firstSwipeListener_ = 0;
}

void PathBlockSplatter::onTriggerEnter(Collider& other) {
    Node& body = other.node();
    if (!active || body.tag != "DrawObj") return;
    if (!_meshRendererSmall || !_meshRendererBig || splatterMatsSmall.empty() ||
        splatterMatsBig.empty())
        return;
    // Both go off first, or a decal of the other size from an earlier entry would stay visible.
    _meshRendererSmall->setEnabled(false);
    _meshRendererBig->setEnabled(false);
    _selectedMR = _meshRendererSmall;
    _selectedMR->setSharedMaterial(pick(splatterMatsSmall));
    const auto* controller = body.getComponent<DrawObjectController>();
    if (controller && isHeadOn(controller->currentMoveDir, _direction)) {
        _selectedMR = _meshRendererBig;
        _selectedMR->setSharedMaterial(pick(splatterMatsBig));
    }
    const auto* drawObject = body.getComponent<DrawObject>();
    Color paint =
        drawObject && drawObject->drawColor ? drawObject->drawColor->color() : Color::white();
    // Alpha starts at zero so that the full-size decal is not seen before ScaleUp takes over.
    paint.a = 0.0f;
    _selectedMR->setColorOverride(paint);
    _selectedMR->setEnabled(true);
    if (Node* root = decalRoot()) root->setLocalScale(Vec3(1.0f));
    StopScaling();
    startRoutine(ScaleUp());
    startRoutine(ScaleDown());
}

void PathBlockSplatter::StopScaling() {
    stopAllRoutines();
}

Node* PathBlockSplatter::decalRoot() {
    return node().childCount() > 0 ? node().child(0) : nullptr;
}

void PathBlockSplatter::setDecal(float scale, float alpha) {
    if (Node* root = decalRoot()) root->setLocalScale(Vec3(scale));
    if (!_selectedMR) return;
    // The tint is read back from the override set at the entry, so only the alpha changes.
    Color shown = _selectedMR->overrides().color.value_or(Color::white());
    shown.a = alpha;
    _selectedMR->setColorOverride(shown);
}

Routine PathBlockSplatter::ScaleUp() {
    for (float f = 0.0f; f < 1.0f; f += kGrowSpeed * Time::deltaTime()) {
        const float k = std::clamp(_animationCurveScalingUp.evaluate(f), 0.0f, 1.0f);
        setDecal(k, kAlpha * k);
        co_await Wait::nextFrame();
    }
    // The loop ends once f reaches 1 without drawing that step, so full size and alpha are set
    // here.
    setDecal(1.0f, kAlpha);
    co_await Wait::nextFrame();
}

Routine PathBlockSplatter::ScaleDown() {
    co_await Wait::seconds(kFadeDelay);
    for (float f = 0.0f; f < 1.0f; f += kFadeSpeed * Time::deltaTime()) {
        // A curve value of 0.25 gives scale 0.75 and alpha 0.9 * 0.75 = 0.675.
        const float k = std::clamp(_animationCurve.evaluate(f), 0.0f, 1.0f);
        setDecal(1.0f - k, kAlpha * (1.0f - k));
        co_await Wait::nextFrame();
    }
    co_await Wait::nextFrame();
}
