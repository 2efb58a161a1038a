#include "content/main_final/hud_layout.h"

#include "content/main_final/colour_marks.h"
#include "endlevel/camera_controller.h"
#include "endlevel/level_screen_fit.h"
#include "endlevel/notebook_controller.h"
#include "platform/render/camera.h"
#include "platform/store/settings.h"
#include "platform/ui/canvas.h"
#include "registry/global_ref.h"
#include "registry/settings_keys.h"

namespace {
// Canvas units kept clear of each band, and the bands themselves.
constexpr float kSideMargin = 40.0f;
constexpr float kPortraitTop = 415.0f;     // under the level counter
constexpr float kPortraitBottom = 300.0f;  // over the help buttons
constexpr float kLandscapeTop = 280.0f;    // under the top bar's row
constexpr float kLandscapeBottom = 40.0f;
constexpr float kLandscapeSides = 540.0f;  // clear of the help buttons in the corners

// A box that fills its parent less `left`, `right`, `top` and `bottom` units.
UiBox inset(float left, float right, float top, float bottom) {
    return {{0, 0},
            {1, 1},
            {0.5f, 0.5f},
            {-(left + right), -(top + bottom)},
            {(left - right) * 0.5f, (bottom - top) * 0.5f}};
}
}  // namespace

UiBox HudLayout::playAreaBox(bool landscape) {
    return landscape ? inset(kLandscapeSides, kLandscapeSides, kLandscapeTop, kLandscapeBottom)
                     : inset(kSideMargin, kSideMargin, kPortraitTop, kPortraitBottom);
}

void HudLayout::addLandscapeBox(Node& node, const UiBox& landscape) {
    placements_.push_back({Ref<Node>(&node), boxOf(node), landscape});
}

// Created after the game controller, it starts after the level is built.
void HudLayout::start() {
    layOut();
}

void HudLayout::update() {
    if (Screen::size() != laidOutFor_ || Screen::safeArea() != insetsLaidOutFor_) layOut();
}

void HudLayout::layOut() {
    laidOutFor_ = Screen::size();
    insetsLaidOutFor_ = Screen::safeArea();
    if (!canvas) return;
    const bool landscape = laidOutFor_.x > laidOutFor_.y;
    for (const Placement& placement : placements_)
        if (placement.node)
            placeUi(*placement.node, landscape ? placement.landscape : placement.portrait);
    if (playArea) placeUi(*playArea, playAreaBox(landscape));

    const CameraController* rig = GlobalRef::cameraControllerScript.get();
    Camera* camera = rig && rig->camPlay ? rig->camPlay->getComponent<Camera>() : nullptr;
    const std::optional<Rect> area =
        playArea ? canvas->pixelRect(*playArea, laidOutFor_) : std::nullopt;
    if (!camera || !area) return;
    NotebookController* notebook = GlobalRef::notebookControllerScript.get();
    // With the colour letters on, goal cells large enough for a readable letter where they fit.
    const bool letters = Settings::getInt(Keys::colourBlindAid, 0) != 0;
    LevelScreenFit::fit(
        *camera, notebook, *area, Screen::pixelsPerDp(),
        letters ? kSmallestLetterMm / kGoalLetterShare : LevelScreenFit::kMinGoalCellMm);
    if (letters && notebook) showReadableGoalMarks(*notebook);
}
