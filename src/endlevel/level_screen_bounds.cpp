/*
 * Measures parts of the level screen as axis-aligned world boxes and projects such a box through a
 * camera to a screen rectangle. The boxes grow point by point through `widen`, and an empty
 * optional means that nothing was found to measure. Positions are read from the nodes at each
 * call, so a caller that moves something must measure again.
 */
#include "endlevel/level_screen_bounds.h"

#include <algorithm>

#include "core/components/level_controller.h"
#include "endlevel/notebook_controller.h"
#include "platform/core/node.h"
#include "platform/render/camera.h"
#include "registry/global_ref.h"

namespace {
constexpr float kCellHalf = 0.5f;
constexpr float kBoardTop = 0.5f;  // a border block's height

void widen(std::optional<WorldBox>& box, Vec3 point) {
    if (!box) {
        box = WorldBox{point, point};
        return;
    }
    box->min = glm::min(box->min, point);
    box->max = glm::max(box->max, point);
}
}  // namespace

namespace LevelScreenBounds {

std::optional<WorldBox> board() {
    const LevelController* grid = GlobalRef::levelControllerScript.get();
    if (!grid || !grid->grid) return std::nullopt;
    std::optional<WorldBox> box;
    for (const char* holder : {"Blocks", "BlocksPathEmpty"}) {
        const Node* cells = grid->grid->findChild(holder);
        for (int k = 0; cells && k < cells->childCount(); ++k) {
            const Vec3 at = cells->child(k)->position();
            // Two opposite corners are enough here, since the cell is taken as square to the world
            // axes. A cell at (3, 0, 2) spans x 2.5 to 3.5 and z 1.5 to 2.5.
            widen(box, at + Vec3(-kCellHalf, 0.0f, -kCellHalf));
            widen(box, at + Vec3(kCellHalf, kBoardTop, kCellHalf));
        }
    }
    return box;
}

std::optional<WorldBox> goalMiniature(const NotebookController& notebook) {
    std::optional<WorldBox> box;
    for (const Ref<Node>& tile : notebook.list) {
        if (!tile) continue;
        // The page's tiles are turned, so any of the four corners may be the outermost in the
        // world.
        for (const Vec2 corner : {Vec2(-kCellHalf, -kCellHalf), Vec2(kCellHalf, kCellHalf),
                                  Vec2(-kCellHalf, kCellHalf), Vec2(kCellHalf, -kCellHalf)})
            widen(box, tile->transformPoint(Vec3(corner, 0.0f)));
    }
    return box;
}

WorldBox sponge(const Node& sponge) {
    const Vec3 at = sponge.position();
    return {at + Vec3(-kCellHalf, 0.0f, -kCellHalf), at + Vec3(kCellHalf, kBoardTop, kCellHalf)};
}

Rect onScreen(const Camera& camera, const WorldBox& box) {
    // Starts inside out, so that the first corner sets both ends.
    Rect rect{Vec2(1e9f), Vec2(-1e9f)};
    for (int k = 0; k < 8; ++k) {
        const Vec3 corner((k & 1) ? box.max.x : box.min.x, (k & 2) ? box.max.y : box.min.y,
                          (k & 4) ? box.max.z : box.min.z);
        const Vec3 screen = camera.worldToScreenPoint(corner);
        rect.min = glm::min(rect.min, Vec2(screen));
        rect.max = glm::max(rect.max, Vec2(screen));
    }
    return rect;
}

}  // namespace LevelScreenBounds
