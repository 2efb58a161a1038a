/*
 * Enabled lights register in a shared list, and current() reduces the front one to direction and
 * colours.
 */
#include "platform/render/light.h"

#include "platform/render/enabled_list.h"

Lighting Light::current() {
    const auto& lights = EnabledList<Light>::items();
    if (lights.empty()) return {};
    const Light& light = *lights.front();
    // Intensity scales the directional part only: red 0.5 at intensity 2 gives 1.0, while ambient
    // stays as set.
    return {light.node().forward(),
            Vec3(light.color.r, light.color.g, light.color.b) * light.intensity,
            Vec3(light.ambientColor.r, light.ambientColor.g, light.ambientColor.b)};
}

void Light::onEnable() {
    EnabledList<Light>::add(this);
}

void Light::onDisable() {
    EnabledList<Light>::remove(this);
}
