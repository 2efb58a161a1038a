#pragma once
// The shaders of the game's own surfaces, added to the running engine's registry.
inline constexpr const char* kSplatShader = "Daub/Splat";
inline constexpr const char* kPatternRevealShader = "Daub/PatternReveal";

void addArtShaders();
