/*
 * Offers small setters over the level's panels, so that a fade can drive them by passing an alpha
 * at each step. awake registers the controller, hides the end and hard-level panels and starts the
 * opening fade. Setters for canvas groups go through two helpers that ignore a missing group, so
 * optional panels need no checks by the caller.
 */
#include "flow/ui_controller.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "registry/global_ref.h"
#include "util/display_fade.h"

namespace {
void setActive(const Ref<CanvasGroup>& group, bool active) {
    if (group) group->node().setActive(active);
}
void setAlpha(const Ref<CanvasGroup>& group, float alpha) {
    if (group) group->alpha = alpha;
}
}  // namespace

void UI_Controller::awake() {
    GlobalRef::uiControllerScript = this;
    setActive(endPanel, false);
    setActive(hardLevelPanel, false);
    DisplayFade::sceneChange(
        *this, [this](float alpha) { changeFadeCanvasToAlpha0(alpha); }, 1.0f, 0.0f);
}

void UI_Controller::StartGame() {
    if (levelIndicatorPanel) levelIndicatorPanel->setActive(false);
}

void UI_Controller::ChangeEndPanelToAlpha1(float alpha) {
    // awake switched the panel off, so it is activated at each step; a new alpha alone would not
    // make it visible.
    setActive(endPanel, true);
    setAlpha(endPanel, alpha);
}

void UI_Controller::ChangeHardLevelToAlpha1(float alpha) {
    setActive(hardLevelPanel, true);
    setAlpha(hardLevelPanel, alpha);
}

void UI_Controller::ChangeHardLevelTopUIAlpha(float alpha) {
    // Unlike the two panels above, this bar is not activated here: ToggleHardLevel does that.
    setAlpha(hardLevelTopUI, alpha);
}

void UI_Controller::ToggleHardLevel(bool isActive) {
    setActive(hardLevelTopUI, isActive);
}

void UI_Controller::ToggleHardLevelEffect(bool isActive) {
    setActive(hardLevelEffectUI, isActive);
}

void UI_Controller::ChangeHardLevelEffectUIAlpha(float alpha) {
    setAlpha(hardLevelEffectUI, alpha);
}

void UI_Controller::changeFadeCanvasToAlpha1(float alpha) {
    if (fadeOutImage) fadeOutImage->color.a = alpha;
}

void UI_Controller::changeFadeCanvasToAlpha0(float alpha) {
    // Both fade setters simply store the alpha they are given; the direction comes from the values
    // the fade passes.
    changeFadeCanvasToAlpha1(alpha);
}

void UI_Controller::changeTopUIToAlpha0(float alpha) {
    setAlpha(topUI, alpha);
}

void UI_Controller::DisableTopUIbutton() {
    if (!topUI || topUI->node().childCount() == 0) return;
    // The button is looked for on the bar's first child only, so the order of children in the
    // scene matters.
    if (auto* button = topUI->node().child(0)->getComponent<Button>()) button->interactable = false;
}

void UI_Controller::ShowLevelDone() {
    if (levelDonePanel) levelDonePanel->setActive(true);
}

void UI_Controller::DisableTopUI() {
    DisableTopUIbutton();
    for (const Ref<CanvasGroup>& bar : {topUI, hardLevelTopUI})
        if (bar) bar->interactable = false;
}
