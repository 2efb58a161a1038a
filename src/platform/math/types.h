#pragma once
// The engine's vector types. Header-only (glm), so every platform folder, core included, may use
// it. World: left-handed, +x right, +y up, +z away from a viewer looking along +z (as the levels
// were made); a node's forward is rotation * (0, 0, 1).
// No GLM_FORCE_ options are set, so including glm directly is safe too. glm leaves a default-
// constructed vector or quaternion uninitialised: fields need explicit initialisers.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};
