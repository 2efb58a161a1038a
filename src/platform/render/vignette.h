#pragma once
// Vignette: the post-processing that darkens the edges of the frame toward `color`. The first
// enabled vignette applies to the picture of the cameras that draw to the screen (and to frame
// captures), under the UI.
#include "platform/core/component.h"
#include "platform/render/color.h"

class Vignette : public Component {
public:
    float intensity = 0.3f;   // 0 none, 1 the corners take the full colour
    float smoothness = 0.5f;  // 0 a narrow rim, 1 a ramp from the centre
    Color color = Color::black();

    static Vignette* active();

    void onEnable() override;
    void onDisable() override;
};
