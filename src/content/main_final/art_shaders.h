#pragma once
// The shaders of the game's own surfaces, added to the running engine's registry.
inline constexpr const char* kSplatShader = "Daub/Splat";
inline constexpr const char* kPatternRevealShader = "Daub/PatternReveal";

// The vertex inputs of the game's instanced shaders: vertex, instance transform, _Color and
// instance floats, and the camera.
const char* instancedShaderInputs();

void addArtShaders();
