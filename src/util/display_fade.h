#pragma once
// The display's fades: a Lerp run on its owner, or, when the player asked for reduced motion,
// the end value at once.
#include <functional>

class Component;

namespace DisplayFade {
bool reduceMotion();
void start(Component& owner, std::function<void(float)> apply, float speed, float from, float to);
// The fade of a change of scene runs also with reduced motion: a cut to the fade colour and back
// would flash. The scene gives its fade image a pale colour then.
void sceneChange(Component& owner, std::function<void(float)> apply, float from, float to);
}  // namespace DisplayFade
