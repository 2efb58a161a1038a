#pragma once
// UI_Controller: the screen-space panels of a level (top bar, end panel, hard-level offer, the
// hard-level top bar and overlay, level indicator, full-screen fade). It decides nothing: the
// game controller and level progression call its setters or hand them to a fade.
#include "platform/core/component.h"

class CanvasGroup;
class Image;

class UI_Controller : public Component {
public:
    Ref<CanvasGroup> endPanel;
    Ref<CanvasGroup> topUI;
    Ref<CanvasGroup> hardLevelPanel;  // optional
    Ref<CanvasGroup> hardLevelTopUI;
    Ref<CanvasGroup> hardLevelEffectUI;  // optional
    Ref<Node> levelIndicatorPanel;
    Ref<Image> fadeOutImage;
    Ref<Node> levelDonePanel;  // optional: shown when the level has flown onto the page

    void awake() override;

    void StartGame();
    void ChangeEndPanelToAlpha1(float alpha);
    void ChangeHardLevelToAlpha1(float alpha);
    void ChangeHardLevelTopUIAlpha(float alpha);
    void ToggleHardLevel(bool isActive);
    void ToggleHardLevelEffect(bool isActive);
    void ChangeHardLevelEffectUIAlpha(float alpha);
    void changeFadeCanvasToAlpha1(float alpha);
    void changeFadeCanvasToAlpha0(float alpha);
    void changeTopUIToAlpha0(float alpha);
    void DisableTopUIbutton();
    // The end of a level: no control of either top bar reacts any more.
    void DisableTopUI();
    void ShowLevelDone();
};
