#pragma once
// Light: the scene's directional light, shining along its node's forward, with the ambient colour
// that lights every surface. The first enabled light is used; with none, surfaces show their
// plain colour (ambient white, no directional part).
#include "platform/core/component.h"
#include "platform/render/color.h"
#include "platform/render/render_backend.h"

class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 1.0f;
    Color ambientColor{0.4f, 0.4f, 0.45f};

    // The lighting of the first enabled light, or the unlit default.
    static Lighting current();

    void onEnable() override;
    void onDisable() override;
};
