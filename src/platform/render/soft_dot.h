#pragma once
// The default look of particles: a round dot with a soft edge, white with alpha falling off.
#include <memory>

#include "platform/render/material.h"

// A shared "Unlit/Transparent" material showing the dot, one for each engine; renderers copy it
// when they change it.
std::shared_ptr<Material> softDotMaterial();
