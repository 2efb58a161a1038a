#pragma once
// The HUD's icons, drawn in code as white shapes on clear ground so that an Image's colour
// tints them.
#include <memory>

#include "platform/render/color.h"

struct Sprite;

namespace HudIcons {
std::shared_ptr<Sprite> gear();
std::shared_ptr<Sprite> retry();
std::shared_ptr<Sprite> coin();
std::shared_ptr<Sprite> star();
// A finger pointing down, for the hand hints.
std::shared_ptr<Sprite> hand();
std::shared_ptr<Sprite> disc();
std::shared_ptr<Sprite> ring();
// A rounded bar in its own colour, for sprites that carry the colour themselves.
std::shared_ptr<Sprite> pill(Color color);
}  // namespace HudIcons
