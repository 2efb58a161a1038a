#pragma once
// What the level screen shows, as boxes in the world and as rectangles on the screen: the board
// (every cell of the level's node, borders included), the goal miniature of the notebook page,
// a sponge. Screen rectangles are camera pixels, y upward.
#include <optional>
#include <vector>

#include "platform/math/types.h"
#include "platform/render/rect.h"

class Camera;
class Node;
class NotebookController;

struct WorldBox {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
};

namespace LevelScreenBounds {
// Each cell is a whole unit square from the floor up to a border's height.
std::optional<WorldBox> board();
// The miniature tiles, each its own face.
std::optional<WorldBox> goalMiniature(const NotebookController& notebook);
WorldBox sponge(const Node& sponge);
// The smallest rectangle that holds the box's projected corners.
Rect onScreen(const Camera& camera, const WorldBox& box);
}  // namespace LevelScreenBounds
