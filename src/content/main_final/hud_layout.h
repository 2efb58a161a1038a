#pragma once
// HudLayout: lays the level screen out for the screen's shape and safe area, and again whenever
// either changes. In a portrait screen the HUD is as built: the top bar, the level counter under
// it, the help buttons at the bottom; in a landscape one the level counter moves into the top
// bar's row and the settings window to the right. The canvas lays it all inside the safe area.
// The board and the notebook page are then fitted into the play area the HUD leaves.
#include <vector>

#include "content/ui_parts.h"
#include "platform/core/component.h"
#include "platform/input/screen.h"

class Canvas;

class HudLayout : public Component {
public:
    Ref<Canvas> canvas;
    Ref<Node> playArea;  // empty: where the board and the page go

    // A node that sits elsewhere in a landscape screen; its box as built is the portrait one.
    void addLandscapeBox(Node& node, const UiBox& landscape);
    // The play area's boxes: the room left between the bands.
    static UiBox playAreaBox(bool landscape);

    void start() override;
    void update() override;

private:
    struct Placement {
        Ref<Node> node;
        UiBox portrait;
        UiBox landscape;
    };
    void layOut();

    std::vector<Placement> placements_;
    Vec2 laidOutFor_{0.0f};
    ScreenInsets insetsLaidOutFor_;
};
