#pragma once
// The display's fades: a Lerp run on its owner, or, when the player asked for reduced motion,
// the end value at once.
#include <functional>

class Component;

namespace DisplayFade {
bool reduceMotion();
void start(Component& owner, std::function<void(float)> apply, float speed, float from, float to);
}  // namespace DisplayFade
